#include "kvt_flowsheet.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_settings.h"
#include "ostrel.h"
#include "ostrel_ports.h"

namespace kvt {

Flowsheet::Flowsheet() : KX_GENERICMODEL(true, nullptr) {}

Flowsheet::~Flowsheet() {
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) delete *it;
}

void Flowsheet::Hold(const std::string& name, KX_Type* block) {
  if (!block) {
    Diagnose("flowsheet: no block given for " + name);
    return;
  }
  std::unique_ptr<KX_Type> held(block);
  m_blocks.push_back(block);
  held.release();
  block->AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
}

bool Flowsheet::NameLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool Flowsheet::Connect(const std::string& stream, const std::string& from, const std::string& to) {
  Stream s{stream, from, to};
  if (m_streamNamed.count(stream)) {
    Diagnose("flowsheet: stream " + stream + " is joined already");
    return false;
  }
  for (auto [path, end] : {std::pair<const std::string*, KX_PortType**>{&from, &s.first}, {&to, &s.second}}) {
    *end = dynamic_cast<KX_PortType*>(FindByPath(*this, *path));
    if (!*end) {
      Diagnose("flowsheet: stream " + stream + ": " + *path + " is no port of a block");
      return false;
    }
    auto other = m_streamAt.find(*end);
    if (other != m_streamAt.end()) {
      Diagnose("flowsheet: stream " + stream + ": port " + *path + " is joined by stream " +
               m_streams[other->second].name + " already");
      return false;
    }
  }
  s.first->MarkConnected();
  s.second->MarkConnected();
  const std::size_t at = m_streams.size();
  m_streamNamed.emplace(stream, at);
  m_streamAt.emplace(s.first, at);
  m_streamAt.emplace(s.second, at);
  m_streams.push_back(s);
  return true;
}

namespace {
// A stream's pairing reads its two ports' lists of members and then each
// member, the list's address on the port's own line: the ports of the
// streams a few ahead are asked for one step a stream, so that each step
// reads only what the step before asked for. Three streams ahead, the
// line of each port's list; two ahead, the list's first and last pointers;
// one ahead, each member's first 64 bytes (its kinds, class and name's
// record, over two lines unless it starts one).
void AskForStreamsAhead(const std::vector<Flowsheet::Stream>& streams, std::size_t at) {
  const std::size_t n = streams.size();
  if (at + 3 < n)
    for (const KX_PortType* port : {streams[at + 3].first, streams[at + 3].second})
      __builtin_prefetch(&port->Properties());
  if (at + 2 < n)
    for (const KX_PortType* port : {streams[at + 2].first, streams[at + 2].second})
      if (const auto& members = port->Properties(); !members.empty()) {
        __builtin_prefetch(members.data());
        __builtin_prefetch(&members.back());
      }
  if (at + 1 < n)
    for (const KX_PortType* port : {streams[at + 1].first, streams[at + 1].second}) port->AskForMembers();
}
}  // namespace

int Flowsheet::SetUpEquations() {
  int count = KX_GENERICMODEL::SetUpEquations();
  if (count < 0) return count;
  m_group = m_stLastGroup + 1;
  for (std::size_t k = 0; k < m_streams.size(); ++k) {
    AskForStreamsAhead(m_streams, k);
    Connection(_kvtexpEmptyContainer, *m_streams[k].first, *m_streams[k].second, m_group, count);
  }
  return SetLocalEqnCount(count);
}

int Flowsheet::JacPattern(int*& first, int*& second, KX_EquationType**) {
  ResetExpressions();
  int count = 0;
  for (std::size_t k = 0; k < m_streams.size(); ++k) {
    AskForStreamsAhead(m_streams, k);
    Stream& s = m_streams[k];
    Connection(_kvtexpEmptyContainer, *s.first, *s.second, m_group)
        ->AddEquations(this, first, second, count, s.name.c_str());
  }
  return count;
}

namespace {
bool Fixed(const KX_Variable& v) { return v.Spec() == KX_FIXED; }

// The index of an array element's name, without its quotes, into `index`:
// Z("A") gives A (empty where the name has none).
void ElementIndex(const std::string& name, std::string& index) {
  index.clear();
  const std::size_t open = name.rfind('('), close = name.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return;
  for (std::size_t i = open + 1; i < close; ++i)
    if (name[i] != '"') index.push_back(name[i]);
}

// What the start from the feeds takes an object for, by its class: a
// material port, a variable of one of the kinds it starts, another
// variable, or none of these.
enum class Kind : unsigned char { Other, Port, Flow, Temperature, Pressure, Fraction, Variable };
// Whether the start sets variables of the kind (where they are free).
bool Started(Kind kind) { return kind >= Kind::Flow && kind <= Kind::Fraction; }

// The kind of each class met and the offset of the port or variable within
// its objects, found by the casts once a class: a large flowsheet has a few
// hundred classes and hundreds of thousands of objects, each of which the
// start takes in twice. Classes here have no virtual bases, so the offset
// is the same for every object of a class.
class Kinds {
 public:
  struct Of {
    Kind kind = Kind::Other;
    std::ptrdiff_t offset = 0;
  };
  const Of& operator()(KX_Type* object) {
    const std::type_info* type = &typeid(*object);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(type);
    Slot& slot = m_recent[((address >> 4) ^ (address >> 12)) % kSlots];
    if (slot.type != type) Recall(object, type, slot);
    return slot.of;
  }
  template <class T>
  static T* At(KX_Type* object, const Of& of) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + of.offset);
  }

 private:
  struct Slot;
  __attribute__((noinline)) void Recall(KX_Type* object, const std::type_info* type, Slot& slot) {
    auto [it, added] = m_classes.try_emplace(type);
    if (added) it->second = Classify(object);
    slot.type = type;
    slot.of = it->second;
  }
  static std::ptrdiff_t Offset(KX_Type* object, void* cast) {
    return static_cast<char*>(cast) - reinterpret_cast<char*>(object);
  }
  static Of Classify(KX_Type* object) {
    if (auto* port = TypeCast<KX_MaterialStreamPort>(object)) return {Kind::Port, Offset(object, port)};
    auto* v = TypeCast<KX_Variable>(object);
    if (!v) return {};
    const std::ptrdiff_t offset = Offset(object, v);
    if (TypeCast<KX_FLOW_MOL>(v) || TypeCast<KX_FLOW_MOL_REV>(v)) return {Kind::Flow, offset};
    if (TypeCast<KX_TEMPERATURE>(v)) return {Kind::Temperature, offset};
    if (TypeCast<KX_PRESSURE>(v)) return {Kind::Pressure, offset};
    if (TypeCast<KX_MOLEFRACTION>(v)) return {Kind::Fraction, offset};
    return {Kind::Variable, offset};
  }
  static constexpr std::size_t kSlots = 1024;
  struct Slot {
    const std::type_info* type = nullptr;
    Of of;
  };
  Slot m_recent[kSlots];
  std::unordered_map<const std::type_info*, Of> m_classes;
};

// How many variables ahead of its turn the start's second pass asks for a
// variable's first line (and half that far ahead, with that line at hand,
// what it reads further), and how many records ahead the first pass asks
// for a port's: the objects of a large flowsheet lie scattered over the
// heap, out of the cache, and the start reads each of them once.
constexpr std::size_t kObjectsAhead = 32, kPortsAhead = 16;
}  // namespace

int Flowsheet::StartFromFeeds() {
  std::vector<KX_Type*> all;
  CollectObjects(*this, all);
  // Their kinds unrecorded: each object is read to tell.
  std::vector<ObjectRecord> records(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) records[i].object = all[i];
  return StartFromObjects(records);
}

int Flowsheet::StartFromFeeds(const DriveReport& driven) {
  std::vector<ObjectRecord> made;
  return StartFromObjects(ObjectsOf(driven, made));
}

int Flowsheet::StartFromObjects(const std::vector<ObjectRecord>& all) {
  Kinds kinds;
  double flow = 0.0, heat = 0.0, pressure = HUGE_VAL;
  std::map<std::string, double, NameLess> component;
  std::string index;
  int feeds = 0;
  std::vector<KX_Type*> fractions;
  // The ports are among the objects recorded as models (a port is one: the
  // record names its model) or not recorded, the variables the start sets
  // among those recorded as variables (or not recorded): the first pass
  // reads the former and lists the latter, which the second reads. Neither
  // reads the other's objects, nor the objects recorded as neither (sets,
  // parameters, arrays).
  static_assert(std::is_base_of<KX_ModelType, KX_MaterialStreamPort>::value, "a port is recorded as a model");
  auto mayBePort = [](const ObjectRecord& r) {
    return r.kind == ObjectRecord::Kind::Unrecorded || (r.kind == ObjectRecord::Kind::Other && r.model != nullptr);
  };
  // The variables' objects, in the records' order.
  std::vector<KX_Type*> variables;
  variables.reserve(all.size());
  const std::size_t count = all.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ObjectRecord& r = all[i];
    if (i + kPortsAhead < count && mayBePort(all[i + kPortsAhead])) __builtin_prefetch(all[i + kPortsAhead].object);
    if (r.kind != ObjectRecord::Kind::Other) variables.push_back(r.object);
    if (!mayBePort(r)) continue;
    KX_Type* o = r.object;
    const Kinds::Of& of = kinds(o);
    if (of.kind != Kind::Port) continue;
    auto* port = Kinds::At<KX_MaterialStreamPort>(o, of);
    if (port->F.NumericValue() <= 0.0) continue;
    if (m_streamAt.count(port) || !Fixed(port->F) || !Fixed(port->T) || !Fixed(port->P)) continue;
    fractions.clear();
    port->Z.ContainedObjects(fractions);
    bool composition = !fractions.empty();
    for (KX_Type* z : fractions) {
      auto* v = TypeCast<KX_Variable>(z);
      composition = composition && v && Fixed(*v);
    }
    if (!composition) continue;
    ++feeds;
    const double f = port->F.NumericValue();
    flow += f;
    heat += f * port->T.NumericValue();
    pressure = std::min(pressure, port->P.NumericValue());
    for (KX_Type* z : fractions) {
      ElementIndex(z->Name(), index);
      component[index] += f * TypeCast<KX_Variable>(z)->NumericValue();
    }
  }
  if (feeds == 0) return 0;
  // The feeds' fraction of the component a fraction's name indexes, found
  // once for each name met (a flowsheet's fractions have a few dozen names
  // between them); null where no feed has it.
  std::unordered_map<std::string, const double*> fractionOf;
  // Each variable's first line, which tells its class, is asked for
  // kObjectsAhead variables ahead of its turn; half that far ahead, with
  // that line at hand, its class is told, and the lines of its fixed-or-free
  // mark and of its value are asked for where it is of a kind the start
  // sets (and a fraction's first 64 bytes, which hold its name's record).
  // Most variables (at 1000 trays 186,346 of 260,515) are of none, and
  // nothing more of them is read.
  constexpr std::size_t kTold = kObjectsAhead / 2;
  const std::size_t listed = variables.size();
  Kinds::Of told[kTold];  // what variable k is, at k % kTold, from kTold variables before its turn
  auto tell = [&](std::size_t k) {
    KX_Type* o = variables[k];
    const Kinds::Of& of = told[k % kTold] = kinds(o);
    if (!Started(of.kind)) return;
    auto* v = Kinds::At<KX_Variable>(o, of);
    v->PrefetchFixedOrFree();
    if (const KX_REALVARIABLE* real = AsRealVariable(v)) real->PrefetchValue();
    if (of.kind == Kind::Fraction) o->AskForHead();
  };
  for (std::size_t k = 0; k < kTold && k < listed; ++k) tell(k);
  for (std::size_t k = 0; k < listed; ++k) {
    const Kinds::Of of = told[k % kTold];
    if (k + kObjectsAhead < listed) __builtin_prefetch(variables[k + kObjectsAhead]);
    if (k + kTold < listed) tell(k + kTold);
    if (!Started(of.kind)) continue;
    KX_Type* o = variables[k];
    auto* v = Kinds::At<KX_Variable>(o, of);
    if (Fixed(*v)) continue;
    switch (of.kind) {
      case Kind::Flow:
        v->SetNumericValue(flow);
        break;
      case Kind::Temperature:
        v->SetNumericValue(heat / flow);
        break;
      case Kind::Pressure:
        v->SetNumericValue(pressure);
        break;
      case Kind::Fraction: {
        auto [named, added] = fractionOf.try_emplace(v->Name(), nullptr);
        if (added) {
          ElementIndex(v->Name(), index);
          auto it = component.find(index);
          if (it != component.end()) named->second = &it->second;
        }
        if (named->second) v->SetNumericValue(*named->second / flow);
        break;
      }
      default:
        break;
    }
  }
  return feeds;
}

}  // namespace kvt
