#include "kvt_arrays.h"

#include <strings.h>

#include <memory>

#include "kvt_diag.h"

namespace {
// Gives up one reference of a reference-counted object.
struct ReleaseReference {
  void operator()(KX_PtrVectorObject* o) const { o->Release(); }
};
}  // namespace

// ---------------------------------------------------------------- tuples

KX_Matrix::Index KX_Matrix::Int(int i) {
  Index x;
  x.integer = i;
  return x;
}

KX_Matrix::Index KX_Matrix::Text(const char* s) {
  Index x;
  x.isText = true;
  x.text = s ? s : "";
  return x;
}

bool KX_Matrix::TupleLess::operator()(const Tuple& a, const Tuple& b) const {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].isText) {
      int c = strcasecmp(a[i].text.c_str(), b[i].text.c_str());
      if (c != 0) return c < 0;
    } else if (a[i].integer != b[i].integer) {
      return a[i].integer < b[i].integer;
    }
  }
  return a.size() < b.size();
}

// ---------------------------------------------------------------- life

KX_Matrix::KX_Matrix(const char* kinds) : m_kinds(kinds) {}

// A copy is unbound and holds no element: the sets it would be bound to
// belong to the original's owner.
KX_Matrix::KX_Matrix(const KX_Matrix& other) : KX_Type(other), m_kinds(other.m_kinds) {}

KX_Matrix& KX_Matrix::operator=(const KX_Matrix& other) {
  KX_Type::operator=(other);
  return *this;
}

KX_Matrix::~KX_Matrix() {
  for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) it->second->Release();
}

const char* KX_Matrix::KX_ContainerId() { return "Array MATRIX\tV10"; }

bool KX_Matrix::ContainerDerivesFrom(const char* name) { return RQValue::CompareCI(name, KX_ContainerId()) == 0; }

KX_Type* KX_Matrix::NewElement() {
  kvt::Diagnose("array " + ArrayName() + " has no element factory");
  return nullptr;
}

// ---------------------------------------------------------------- names

std::string KX_Matrix::ArrayName() const {
  std::string n = FullName();
  return n.empty() ? std::string("<unnamed array>") : n;
}

std::string KX_Matrix::ElementName(const Tuple& tuple) const {
  std::string s = Name() + "(";
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    if (i) s += ",";
    s += tuple[i].isText ? "\"" + tuple[i].text + "\"" : std::to_string(tuple[i].integer);
  }
  return s + ")";
}

void KX_Matrix::NameElements() {
  // Elements hang below the array's owner ("B1.TRAY_FLOOD(1).X"); an array
  // without an owner names its elements below itself.
  KX_Containable* owner = Owner() ? Owner() : this;
  for (auto& e : m_elements) e.second->SetIdentity(ElementName(e.first), owner);
}

// ---------------------------------------------------------------- binding and lookup

void KX_Matrix::Bind(const std::vector<KX_Set*>& sets) {
  for (std::size_t i = 0; i < sets.size() && i < m_kinds.size(); ++i) {
    unsigned short t = sets[i]->v().ValueType();
    bool wantText = m_kinds[i] == 'S';
    if (t != kvSet && t != (wantText ? kvStringSet : kvIntegerSet))
      kvt::Diagnose("array " + ArrayName() + ": index " + std::to_string(i + 1) + " is bound to " +
                    (sets[i]->FullName().empty() ? std::string("a set") : sets[i]->FullName()) + ", not " +
                    (wantText ? "a string set" : "an integer set"));
  }
  m_sets = sets;
  NameElements();
}

KX_Set* KX_Matrix::BoundSet(int position) const {
  if (position < 0 || position >= static_cast<int>(m_sets.size())) return nullptr;
  return m_sets[static_cast<std::size_t>(position)];
}

std::string KX_Matrix::Canonical(Tuple& tuple) const {
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    const KX_SetValue& set = m_sets[i]->v();
    Index& x = tuple[i];
    if (x.isText) {
      bool found = false;
      for (const auto& s : set.Strings())
        if (strcasecmp(s.c_str(), x.text.c_str()) == 0) {
          x.text = s;
          found = true;
          break;
        }
      if (!found) return "\"" + x.text + "\" is not in its index set " + set.Text();
    } else if (!(set >= x.integer)) {
      return std::to_string(x.integer) + " is not in its index set " + set.Text();
    }
  }
  return "";
}

KX_Type* KX_Matrix::MakeElement(const Tuple& tuple) {
  // The array's reference is held here until the array keeps the element;
  // an exception on the way passes on with the element destroyed.
  std::unique_ptr<KX_Type, ReleaseReference> held(NewElement());
  if (!held) {
    kvt::Diagnose("array " + ArrayName() + ": no element made for " + ElementName(tuple) +
                  " (the element factory gave none)");
    return nullptr;
  }
  held->AddRef();
  auto placed = m_elements.emplace(tuple, held.get());
  if (placed.second) held.release();
  KX_Type* e = placed.first->second;
  e->SetIdentity(ElementName(tuple), Owner() ? Owner() : this);
  return e;
}

KX_Type* KX_Matrix::FindTuple(const Tuple& given) {
  Tuple tuple = given;
  std::string why;
  if (tuple.size() != m_kinds.size())
    why = "it takes " + std::to_string(m_kinds.size()) + " indices";
  else if (!IsBound())
    why = "it is not sized yet";
  else
    why = Canonical(tuple);
  if (!why.empty()) {
    m_missing = (FullName().empty() ? Name() : FullName()) + ElementName(tuple).substr(Name().size());
    kvt::Diagnose("array " + ArrayName() + " has no element " + ElementName(tuple).substr(Name().size()) + ": " +
                  why);
    return nullptr;
  }
  auto it = m_elements.find(tuple);
  if (it != m_elements.end()) return it->second;
  KX_Type* e = MakeElement(tuple);
  if (e) ++m_madeOnDemand;
  else m_missing = (FullName().empty() ? Name() : FullName()) + ElementName(tuple).substr(Name().size());
  return e;
}

KX_Type* KX_Matrix::CreateMissingArrayElement(const char* index) {
  Tuple tuple;
  std::string cur;
  bool quoted = false, wasQuoted = false;
  auto flush = [&] {
    std::size_t pos = tuple.size();
    bool text = pos < m_kinds.size() ? m_kinds[pos] == 'S' : wasQuoted;
    tuple.push_back(text ? Text(cur.c_str()) : Int(std::atoi(cur.c_str())));
    cur.clear();
    wasQuoted = false;
  };
  for (const char* p = index ? index : ""; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      wasQuoted = true;
    } else if (*p == ',' && !quoted) {
      flush();
    } else {
      cur += *p;
    }
  }
  flush();
  return FindTuple(tuple);
}

// ---------------------------------------------------------------- filling

int KX_Matrix::NewElements() {
  if (!IsBound()) return 0;
  // Walk the product of the sets like an odometer, last position fastest.
  std::vector<KX_SetValue> sets;
  for (KX_Set* s : m_sets) {
    sets.push_back(s->v());
    if (sets.back().SetSize() == 0) return 0;
  }
  std::vector<int> at(sets.size(), 0);
  int made = 0;
  for (;;) {
    Tuple tuple;
    for (std::size_t i = 0; i < sets.size(); ++i)
      tuple.push_back(m_kinds[i] == 'S' ? Text(sets[i].String(at[i])) : Int(sets[i].Integer(at[i])));
    if (m_elements.find(tuple) == m_elements.end() && MakeElement(tuple)) ++made;
    std::size_t pos = sets.size();
    while (pos > 0) {
      --pos;
      if (++at[pos] < sets[pos].SetSize()) break;
      at[pos] = 0;
      if (pos == 0) return made;
    }
  }
}

int KX_Matrix::CreateMissingElements() {
  int made = m_madeOnDemand;
  m_madeOnDemand = 0;
  if (!IsBound()) return made;
  for (auto it = m_elements.begin(); it != m_elements.end();) {
    Tuple t = it->first;
    if (Canonical(t).empty()) {
      ++it;
      continue;
    }
    it->second->Release();
    it = m_elements.erase(it);
  }
  made += NewElements();
  NameElements();
  return made;
}

void KX_Matrix::ContainedObjects(std::vector<KX_Type*>& out) {
  for (auto& e : m_elements) out.push_back(e.second);
}

void KX_Matrix::CopyElementsFrom(const KX_Matrix& other, void (*assign)(KX_Type&, const KX_Type&)) {
  if (&other == this || !IsBound()) return;
  for (const auto& e : other.m_elements) {
    Tuple t = e.first;
    if (t.size() != m_kinds.size() || !Canonical(t).empty()) continue;
    auto it = m_elements.find(t);
    KX_Type* mine = it != m_elements.end() ? it->second : MakeElement(t);
    if (!mine) continue;
    if (it == m_elements.end()) ++m_madeOnDemand;
    assign(*mine, *e.second);
  }
}

// ---------------------------------------------------------------- ports

int KX_Matrix::PortCount(bool) const {
  int n = 0;
  for (const auto& e : m_elements)
    if (dynamic_cast<const KX_PortType*>(e.second)) ++n;
  return n;
}

KX_Type* KX_Matrix::GetPort(int& n, bool) {
  int k = 0;
  for (auto& e : m_elements) {
    if (!dynamic_cast<KX_PortType*>(e.second)) continue;
    if (k == n) return e.second;
    ++k;
  }
  n -= k;
  return nullptr;
}

KX_Type* KX_Matrix::HostPortType(KX_HostPortType code) {
  if (HostPortGiven() && HostPort() == code) return this;
  return KX_Type::HostPortType(code);
}

KX_Type* KX_Matrix::UnsetIsToBeExported() {
  if (!IsToBeExported() && !HostPortGiven()) return this;
  return KX_Type::UnsetIsToBeExported();
}
