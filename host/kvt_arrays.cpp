#include "kvt_arrays.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "kvt_diag.h"

namespace {
// Gives up one reference of a reference-counted object.
struct ReleaseReference {
  void operator()(KX_PtrVectorObject* o) const { o->Release(); }
};
}  // namespace

// ---------------------------------------------------------------- tuples

KX_Matrix::Key KX_Matrix::Int(int i) {
  Key k;
  k.integer = i;
  return k;
}

KX_Matrix::Key KX_Matrix::Text(const char* s) {
  Key k;
  k.isText = true;
  k.text = s ? s : "";
  return k;
}

KX_Matrix::Index KX_Matrix::IndexOf(int i) {
  Index x;
  x.integer = i;
  return x;
}

KX_Matrix::Index KX_Matrix::IndexOf(const char* s) {
  Index x;
  x.isText = true;
  x.text = s ? s : "";
  return x;
}

namespace {
// Lookups of arrays larger than this go without the cache.
constexpr std::size_t kCacheLimit = 1u << 16;
}  // namespace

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
  for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) LetGo(it->second);
}

void KX_Matrix::LetGo(KX_Type* element) {
  if (element->m_elementOf == this) element->m_elementOf = nullptr;
  element->Release();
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
  std::string s = Name();
  s += '(';
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    if (i) s += ',';
    if (tuple[i].isText)
      s.append(1, '"').append(tuple[i].text).append(1, '"');
    else
      s += std::to_string(tuple[i].integer);
  }
  s += ')';
  return s;
}

void KX_Matrix::NameElements() {
  // Elements hang below the array's owner ("B1.TRAY_FLOOD(1).X"); an array
  // without an owner names its elements below itself. Each element is named
  // when it is made; they are named again only when the array's own name or
  // owner has changed since.
  KX_Containable* owner = Owner() ? Owner() : this;
  if (owner == m_namedUnder && Name() == m_namedAs) return;
  m_namedUnder = owner;
  m_namedAs = Name();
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
  // Bound again to the same sets (each sizing does), the lookups stay: a
  // change of the sets' elements is checked at each lookup.
  if (sets != m_sets) ForgetLookups();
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
      const int p = m_sets[i]->Position(x.text.c_str());
      if (p < 0) return "\"" + x.text + "\" is not in its index set " + set.Text();
      x.text = set.Strings()[static_cast<std::size_t>(p)];
    } else if (m_sets[i]->Position(x.integer) < 0) {
      return std::to_string(x.integer) + " is not in its index set " + set.Text();
    }
  }
  return "";
}

KX_Type* KX_Matrix::MakeElement(ElementMap::iterator hint, const Tuple& tuple) {
  // The array's reference is held here until the array keeps the element;
  // an exception on the way passes on with the element destroyed.
  std::unique_ptr<KX_Type, ReleaseReference> held(NewElement());
  if (!held) {
    kvt::Diagnose("array " + ArrayName() + ": no element made for " + ElementName(tuple) +
                  " (the element factory gave none)");
    return nullptr;
  }
  held->AddRef();
  // The hint leaves the map's order to the map: a wrong one costs a search,
  // and a tuple that has an element keeps it.
  auto placed = m_elements.emplace_hint(hint, tuple, held.get());
  if (placed->second == held.get()) held.release();
  KX_Type* e = placed->second;
  e->m_elementOf = this;
  e->SetIdentity(ElementName(tuple), Owner() ? Owner() : this);
  return e;
}

void KX_Matrix::ForgetLookups() {
  m_cache.clear();
  m_cacheStamps.clear();
}

int KX_Matrix::Position(std::size_t at, const Key& key) const {
  return key.isText ? m_sets[at]->Position(key.text) : m_sets[at]->Position(key.integer);
}

bool KX_Matrix::Inside(const Tuple& tuple) const {
  if (tuple.size() != m_kinds.size() || m_sets.size() != tuple.size()) return false;
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    Key k;
    k.isText = tuple[i].isText;
    k.integer = tuple[i].integer;
    k.text = tuple[i].text.c_str();
    if (Position(i, k) < 0) return false;
  }
  return true;
}

KX_Type* KX_Matrix::FindTuple(const Key* keys, std::size_t count) {
  if (count == m_kinds.size() && m_sets.size() == count) {
    // Inside the sets: the positions of the tuple, and its slot in the cache.
    int positions[8];
    bool inside = count <= 8;
    bool laidOut = inside && m_cacheStamps.size() == count;
    std::size_t slot = 0;
    for (std::size_t i = 0; inside && i < count; ++i) {
      positions[i] = Position(i, keys[i]);
      inside = positions[i] >= 0;
      laidOut = laidOut && m_cacheStamps[i] == m_sets[i]->Stamp();
      slot = slot * static_cast<std::size_t>(m_sets[i]->v().SetSize()) +
             static_cast<std::size_t>(inside ? positions[i] : 0);
    }
    if (inside) {
      if (!laidOut) {
        ForgetLookups();
        std::size_t cells = 1;
        for (std::size_t i = 0; i < count; ++i) {
          m_cacheStamps.push_back(m_sets[i]->Stamp());
          cells = std::min(cells * static_cast<std::size_t>(m_sets[i]->v().SetSize()), kCacheLimit + 1);
        }
        if (cells <= kCacheLimit) m_cache.assign(cells, nullptr);  // else looked up without the cache
      }
      // While the stamps stand, the positions name the same tuple: a hit
      // holds.
      const bool cached = !m_cache.empty();
      if (cached && m_cache[slot]) return m_cache[slot];
      // The tuple in the sets' spelling, then its element (made on demand).
      Tuple tuple(count);
      for (std::size_t i = 0; i < count; ++i) {
        const KX_SetValue& set = m_sets[i]->v();
        const std::size_t p = static_cast<std::size_t>(positions[i]);
        tuple[i] = keys[i].isText ? IndexOf(set.Strings()[p].c_str()) : IndexOf(set.Integers()[p]);
      }
      auto it = m_elements.lower_bound(tuple);
      KX_Type* e = nullptr;
      if (it != m_elements.end() && !TupleLess()(tuple, it->first)) {
        e = it->second;
      } else {
        e = MakeElement(it, tuple);
        if (!e) {
          m_missing = (FullName().empty() ? Name() : FullName()) + ElementName(tuple).substr(Name().size());
          return nullptr;
        }
        // An element made on demand (while its container assigns, say) is
        // sized at once, so that the members of its arrays are there in the
        // same call; it is sized again with every object before its own
        // assignments.
        e->SetDims();
        ++m_madeOnDemand;
      }
      if (cached) m_cache[slot] = e;
      return e;
    }
  }
  // Outside the sets (or the wrong number of indices, or not sized yet): say
  // why, with the tuple as given.
  Tuple tuple;
  for (std::size_t i = 0; i < count; ++i)
    tuple.push_back(keys[i].isText ? IndexOf(keys[i].text) : IndexOf(keys[i].integer));
  std::string why;
  if (count != m_kinds.size())
    why = "it takes " + std::to_string(m_kinds.size()) + " indices";
  else if (!IsBound())
    why = "it is not sized yet";
  else
    why = Canonical(tuple);
  m_missing = (FullName().empty() ? Name() : FullName()) + ElementName(tuple).substr(Name().size());
  kvt::Diagnose("array " + ArrayName() + " has no element " + ElementName(tuple).substr(Name().size()) + ": " + why);
  return nullptr;
}

KX_Type* KX_Matrix::CreateMissingArrayElement(const char* index) {
  Tuple tuple;
  std::string cur;
  bool quoted = false, wasQuoted = false;
  auto flush = [&] {
    std::size_t pos = tuple.size();
    bool text = pos < m_kinds.size() ? m_kinds[pos] == 'S' : wasQuoted;
    tuple.push_back(text ? IndexOf(cur.c_str()) : IndexOf(std::atoi(cur.c_str())));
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
  std::vector<Key> keys(tuple.size());
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    keys[i].isText = tuple[i].isText;
    keys[i].integer = tuple[i].integer;
    keys[i].text = tuple[i].text.c_str();
  }
  return FindTuple(keys.data(), keys.size());
}

// ---------------------------------------------------------------- filling

int KX_Matrix::NewElements() {
  if (!IsBound()) return 0;
  // Walk the product of the sets like an odometer, last position fastest:
  // that is the map's order, so one pass along the map beside the walk finds
  // each tuple's element or the place of the one it lacks.
  std::vector<KX_SetValue> sets;
  for (KX_Set* s : m_sets) {
    sets.push_back(s->v());
    if (sets.back().SetSize() == 0) return 0;
  }
  std::vector<int> at(sets.size(), 0);
  int made = 0;
  Tuple tuple(sets.size());
  auto next = m_elements.begin();
  const TupleLess less;
  for (;;) {
    for (std::size_t i = 0; i < sets.size(); ++i)
      tuple[i] = m_kinds[i] == 'S' ? IndexOf(sets[i].String(at[i])) : IndexOf(sets[i].Integer(at[i]));
    while (next != m_elements.end() && less(next->first, tuple)) ++next;
    if (next != m_elements.end() && !less(tuple, next->first))
      ++next;
    else if (MakeElement(next, tuple))
      ++made;
    std::size_t pos = sets.size();
    while (pos > 0) {
      --pos;
      if (++at[pos] < sets[pos].SetSize()) break;
      at[pos] = 0;
      if (pos == 0) return made;
    }
  }
}

bool KX_Matrix::SetsStandAsComplete() const {
  if (m_setsComplete.size() != m_sets.size()) return false;
  for (std::size_t i = 0; i < m_sets.size(); ++i)
    if (m_sets[i]->Stamp() != m_setsComplete[i]) return false;
  return true;
}

int KX_Matrix::CreateMissingElements() {
  int made = m_madeOnDemand;
  m_madeOnDemand = 0;
  if (!IsBound()) return made;
  if (made == 0 && SetsStandAsComplete()) {
    NameElements();
    return 0;
  }
  m_setsComplete.clear();
  std::size_t cells = 1;  // tuples of the sets (saturating)
  for (KX_Set* set : m_sets) {
    const std::size_t size = static_cast<std::size_t>(set->v().SetSize());
    cells = size != 0 && cells > SIZE_MAX / size ? SIZE_MAX : cells * size;
  }
  for (auto it = m_elements.begin(); it != m_elements.end();) {
    if (Inside(it->first)) {
      ++it;
      continue;
    }
    LetGo(it->second);
    it = m_elements.erase(it);
    ForgetLookups();
  }
  // The elements left are in the sets, one per tuple: as many as the sets
  // have tuples means none is missing.
  if (m_elements.size() != cells) made += NewElements();
  NameElements();
  if (m_elements.size() == cells)
    for (KX_Set* set : m_sets) m_setsComplete.push_back(set->Stamp());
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
    auto it = m_elements.lower_bound(t);
    const bool had = it != m_elements.end() && !TupleLess()(t, it->first);
    KX_Type* mine = had ? it->second : MakeElement(it, t);
    if (!mine) continue;
    if (!had) ++m_madeOnDemand;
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
