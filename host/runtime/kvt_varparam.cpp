#include "kvt_varparam.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <typeinfo>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_inert.h"
#include "kvt_messages.h"

namespace {
// Identities of members, unique in the process whichever thread makes them.
// A thread takes them from the shared counter a block at a time: making a
// member then costs no atomic operation, which would wait for every store
// to the new object before it. On one thread they run 1, 2, 3 ... as ever.
std::atomic<unsigned> g_nextId{0};
constexpr unsigned kIdBlock = 1024;
int NewId() {
  thread_local unsigned next = 0;
  thread_local unsigned end = 0;
  if (next == end) {
    next = g_nextId.fetch_add(kIdBlock) + 1;
    end = next + kIdBlock;
  }
  return static_cast<int>(next++);
}

bool Numeric(const RQValue& value, double& out, std::string& why) {
  switch (value.ValueType()) {
    case kvReal:
    case kvInteger:
    case kvLogical:
      out = value.Real();
      return true;
    default:
      why = "a number was expected, not " + value.Text();
      return false;
  }
}
// Whether two reals are one bit for bit (a NaN the same NaN, 0 and -0 two).
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Whether Numeric would give the value that `held` holds, bit for bit.
bool NumberHeld(const RQValue& value, double held) {
  const unsigned short type = value.ValueType();
  return (type == kvReal || type == kvInteger || type == kvLogical) && SameBits(value.Real(), held);
}
// Whether a logical property or parameter given the value would hold `held`.
bool LogicalHeld(const RQValue& value, bool held) {
  const unsigned short type = value.ValueType();
  return (type == kvLogical || type == kvInteger) && (value.Integer() != 0) == held;
}
}  // namespace

// ---------------------------------------------------------------- properties

namespace {
const char* const kPropertyNames[] = {"SPEC",  "ISMATCHED", "ISCONNECTED", "LOWER", "UPPER",
                                      "SCALE", "VALUE",     "RECORD",      "VALID"};
}  // namespace

const std::vector<const char*>& kvt::PropertyNames() {
  static const std::vector<const char*> names(std::begin(kPropertyNames), std::end(kPropertyNames));
  return names;
}

KX_PropertyOf::KX_PropertyOf(KX_VarParam* carrier, Kind kind, int small)
    : m_carrierOffset(
          static_cast<std::uint32_t>(reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(carrier))),
      m_kind(kind),
      m_beside(0),
      m_small(small) {}
KX_PropertyOf::KX_PropertyOf(Beside carrier, Kind kind)
    : m_carrierOffset(static_cast<std::uint32_t>(reinterpret_cast<const char*>(this) -
                                                 reinterpret_cast<const char*>(carrier.carrierAt))),
      m_kind(kind),
      m_beside(1),
      m_small(0) {}
const char* KX_PropertyOf::PropertyName() const { return kPropertyNames[m_kind]; }
KX_VarParam* KX_PropertyOf::CarrierOf() const {
  const char* at = reinterpret_cast<const char*>(this) - m_carrierOffset;
  if (m_beside) return *reinterpret_cast<KX_VarParam* const*>(at);
  return reinterpret_cast<KX_VarParam*>(const_cast<char*>(at));
}
KX_Containable* KX_PropertyOf::Carrier() { return CarrierOf(); }

std::string KX_RealVarParamProp::ValueText() const { return kvt::FormatReal(m_value); }

bool KX_RealVarParamProp::ApplyValue(const RQValue& value, std::string& why) { return Numeric(value, m_value, why); }
bool KX_RealVarParamProp::HoldsAlready(const RQValue& value) const { return NumberHeld(value, m_value); }
bool KX_RealVarParamProp::HeldValue(RQValue& out) const {
  out = RQValue::OfReal(m_value);
  return true;
}

bool KX_SpecVarParamProp::ApplyValue(const RQValue& value, std::string& why) {
  if (value.ValueType() != kvSpec) {
    why = "a specification code was expected, not " + value.Text();
    return false;
  }
  int code = value.Integer();
  if (code != KX_FREE && code != KX_INITIAL && code != KX_FIXED && code != KX_RATEINITIAL) {
    why = "specification code " + std::to_string(code) + " is not Free (1), Initial (2), Fixed (4) or RateInitial (8)";
    return false;
  }
  Set(code);
  return true;
}
bool KX_SpecVarParamProp::HoldsAlready(const RQValue& value) const {
  return value.ValueType() == kvSpec && value.Integer() == Small();
}
bool KX_SpecVarParamProp::HeldValue(RQValue& out) const {
  out = RQValue::OfSpec(Small());
  return true;
}

bool KX_LogicalVarParamProp::ApplyValue(const RQValue& value, std::string& why) {
  if (!m_assignable) {
    why = std::string(PropertyName()) + " is read-only";
    return false;
  }
  if (value.ValueType() != kvLogical && value.ValueType() != kvInteger) {
    why = "a logical value was expected, not " + value.Text();
    return false;
  }
  m_value = value.Integer() != 0;
  return true;
}
bool KX_LogicalVarParamProp::HoldsAlready(const RQValue& value) const { return LogicalHeld(value, m_value); }
bool KX_LogicalVarParamProp::HeldValue(RQValue& out) const {
  out = RQValue::OfLogical(m_value);
  return true;
}

bool KX_SetVarParamProp::ApplyValue(const RQValue& value, std::string& why) {
  if (!value.IsSet()) {
    why = "a set was expected, not " + value.Text();
    return false;
  }
  m_value = KX_SetValue(value);
  return true;
}

KX_AssignStatus KX_ValueProp::Assign(KX_Value* value) { return CarrierOf()->AssignAs(value, "VALUE"); }
double KX_ValueProp::Real() const { return CarrierOf()->NumericValue(); }
std::string KX_ValueProp::ValueText() const { return CarrierOf()->ValueText(); }

// ---------------------------------------------------------------- KX_VarParam

KX_VarParam::KX_VarParam() : m_id(NewId()) { MarkVarParam(); }
KX_VarParam::KX_VarParam(const KX_VarParam& other) : KX_Type(other), m_id(NewId()) { MarkVarParam(); }
KX_VarParam& KX_VarParam::operator=(const KX_VarParam& other) {
  KX_Type::operator=(other);
  return *this;
}

KX_VarParamProp* KX_VarParam::GetProperty(const char* name, const KX_Value& defaultValue, int) {
  KX_VarParamProp* p = PropertyNamed(name);
  if (!p) {
    kvt::Diagnose(std::string("member ") + FullName() + " has no property " + (name ? name : ""));
    return nullptr;
  }
  if (p->IsDefaultAssignment()) {
    std::string why;
    // A default is applied quietly: it is not an assignment statement. The
    // VALUE property is the member itself.
    KX_VarParamProp* target = kvt::TypeCast<KX_ValueProp>(p) ? static_cast<KX_VarParamProp*>(this) : p;
    if (!target->ApplyValue(defaultValue.value(), why))
      kvt::Diagnose("default of " + FullName() + "." + name + " refused: " + why);
  }
  return p;
}

KX_VarParamProp* KX_VarParam::PropertyNamed(const char*) { return nullptr; }

KX_VarParam::ValueBlock::ValueBlock(KX_VarParam* of) : carrier(of), value(KX_PropertyOf::Beside{&carrier}) {}
KX_ValueProp& KX_VarParam::MadeValue(KX_VarParam* of, std::unique_ptr<ValueBlock>& block) {
  block.reset(new ValueBlock(of));
  return block->value;
}

std::string KX_Derivative::FullName() const { return "$" + m_of->FullName(); }
std::string KX_Derivative::ValueText() const { return kvt::FormatReal(m_value); }

// ---------------------------------------------------------------- variables

KX_Variable::Rare::Rare(KX_Variable* of, const KX_VariableDefaults* typeDefaults)
    : carrier(of),
      defaults(typeDefaults),
      matched(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kIsMatched, false, false),
      connected(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kIsConnected, false, false),
      value(KX_PropertyOf::Beside{&carrier}),
      record(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kRecord, false, true),
      lower(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kLower, typeDefaults->lower),
      upper(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kUpper, typeDefaults->upper),
      scale(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kScale, typeDefaults->scale) {}
KX_Variable::Rare::~Rare() { delete derivative; }

namespace {
const KX_VariableDefaults kRealVariableDefaults = {0.0, -1e35, 1e35, 1.0, ""};
}  // namespace

KX_Variable::KX_Variable() : KX_Variable(&kRealVariableDefaults) {}
KX_Variable::KX_Variable(const KX_VariableDefaults* defaults)
    : m_spec(this, KX_FREE), m_kept(reinterpret_cast<std::uintptr_t>(defaults) | 1u) {
  MarkVariable();
}
KX_Variable::KX_Variable(const KX_Variable& other) : KX_Variable() { *this = other; }
KX_Variable& KX_Variable::operator=(const KX_Variable& other) {
  KX_VarParam::operator=(other);
  m_spec.Set(other.m_spec.v());
  // A variable without a derivative has one of value 0.
  const Rare* from = other.KeptIfMade();
  if (from && from->derivative)
    DERIVATIVE().SetNumericValue(from->derivative->NumericValue());
  else if (HasBlock() && Block()->derivative)
    Block()->derivative->SetNumericValue(0.0);
  return *this;
}
KX_Variable::~KX_Variable() { delete KeptIfMade(); }
KX_Variable::Rare& KX_Variable::MadeRare() {
  Rare* rare = new Rare(this, &DefaultsOfType());
  m_kept = reinterpret_cast<std::uintptr_t>(rare);
  return *rare;
}
void KX_Variable::TakeDefaults(const KX_VariableDefaults* defaults) {
  if (HasBlock())
    Block()->defaults = defaults;
  else
    m_kept = reinterpret_cast<std::uintptr_t>(defaults) | 1u;
}
KX_Derivative& KX_Variable::MadeDerivative() {
  Rare& rare = Kept();
  rare.derivative = new KX_Derivative(this);
  if (!rare.derivative) throw std::bad_alloc();
  return *rare.derivative;
}
KX_VarParamProp* KX_Variable::PropertyNamed(const char* name) {
  if (strcasecmp(name, "SPEC") == 0) return &m_spec;
  if (strcasecmp(name, "ISMATCHED") == 0) return &ISMATCHED();
  if (strcasecmp(name, "ISCONNECTED") == 0) return &ISCONNECTED();
  return nullptr;
}

KX_REALVARIABLE::KX_REALVARIABLE(bool construct) : KX_REALVARIABLE(construct, &kRealVariableDefaults) {}
KX_REALVARIABLE::KX_REALVARIABLE(bool, const KX_VariableDefaults* d) : KX_Variable(d), m_value(d->value) {
  MarkRealVariable();
}
KX_REALVARIABLE::KX_REALVARIABLE(const KX_REALVARIABLE& other) : KX_REALVARIABLE(true, &kRealVariableDefaults) {
  *this = other;
}
KX_REALVARIABLE& KX_REALVARIABLE::operator=(const KX_REALVARIABLE& other) {
  KX_Variable::operator=(other);
  m_value = other.m_value;
  // The unit, and the defaults the bounds and scale read while there is no
  // block, are the other's; so are the bounds and scale themselves, kept in
  // the block where either variable has one.
  TakeDefaults(&other.DefaultsOfType());
  const Rare* from = other.KeptIfMade();
  if (from || KeptIfMade()) {
    Rare& to = Kept();
    to.lower.Set(other.LowerValue());
    to.upper.Set(other.UpperValue());
    to.scale.Set(other.ScaleValue());
    // RECORD is false in a variable that has never been asked for it.
    to.record.Set(from && from->record.v());
  }
  return *this;
}
const char* KX_REALVARIABLE::KX_ContainerId() { return "Variable REALVARIABLE\tV10"; }
std::string KX_REALVARIABLE::ValueText() const { return kvt::FormatReal(m_value); }
bool KX_REALVARIABLE::ApplyValue(const RQValue& value, std::string& why) { return Numeric(value, m_value, why); }
bool KX_REALVARIABLE::HoldsAlready(const RQValue& value) const { return NumberHeld(value, m_value); }
bool KX_REALVARIABLE::HeldValue(RQValue& out) const {
  out = RQValue::OfReal(m_value);
  return true;
}
KX_VarParamProp* KX_REALVARIABLE::PropertyNamed(const char* name) {
  if (strcasecmp(name, "LOWER") == 0) return &LOWER();
  if (strcasecmp(name, "UPPER") == 0) return &UPPER();
  if (strcasecmp(name, "SCALE") == 0) return &SCALE();
  if (strcasecmp(name, "VALUE") == 0) return &VALUE();
  if (strcasecmp(name, "RECORD") == 0) return &RECORD();
  return KX_Variable::PropertyNamed(name);
}

// ---------------------------------------------------------------- parameters

KX_REALPARAMETER::Rare::Rare(KX_REALPARAMETER* of)
    : carrier(of),
      lower(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kLower, kNoLower),
      upper(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kUpper, kNoUpper),
      value(KX_PropertyOf::Beside{&carrier}) {}

KX_REALPARAMETER::KX_REALPARAMETER(bool, double initial) : m_value(initial) {}
KX_REALPARAMETER::KX_REALPARAMETER(const KX_REALPARAMETER& other) : KX_REALPARAMETER(true) { *this = other; }
// Out of line, as every member's release: a model library that releases a
// parameter calls the runtime, not the storage it gives the block back to.
KX_REALPARAMETER::~KX_REALPARAMETER() = default;
KX_REALPARAMETER::Rare& KX_REALPARAMETER::MadeRare() {
  m_rare.reset(new Rare(this));
  return *m_rare;
}
KX_REALPARAMETER& KX_REALPARAMETER::operator=(const KX_REALPARAMETER& other) {
  KX_VarParam::operator=(other);
  m_value = other.m_value;
  // The bounds are the other's, kept in the block where either parameter
  // has one.
  if (other.m_rare || m_rare) {
    Rare& to = Kept();
    to.lower.Set(other.LowerValue());
    to.upper.Set(other.UpperValue());
  }
  return *this;
}
const char* KX_REALPARAMETER::KX_ContainerId() { return "Parameter REALPARAMETER\tV10"; }
std::string KX_REALPARAMETER::ValueText() const { return kvt::FormatReal(m_value); }
bool KX_REALPARAMETER::ApplyValue(const RQValue& value, std::string& why) { return Numeric(value, m_value, why); }
bool KX_REALPARAMETER::HoldsAlready(const RQValue& value) const { return NumberHeld(value, m_value); }
bool KX_REALPARAMETER::HeldValue(RQValue& out) const {
  out = RQValue::OfReal(m_value);
  return true;
}
KX_VarParamProp* KX_REALPARAMETER::PropertyNamed(const char* name) {
  if (strcasecmp(name, "LOWER") == 0) return &LOWER();
  if (strcasecmp(name, "UPPER") == 0) return &UPPER();
  if (strcasecmp(name, "VALUE") == 0) return &VALUE();
  return nullptr;
}

KX_INTEGERPARAMETER::KX_INTEGERPARAMETER(bool, int initial) : m_value(initial) {}
KX_INTEGERPARAMETER::KX_INTEGERPARAMETER(const KX_INTEGERPARAMETER& other) : KX_INTEGERPARAMETER(true) {
  *this = other;
}
KX_INTEGERPARAMETER::~KX_INTEGERPARAMETER() = default;
KX_INTEGERPARAMETER& KX_INTEGERPARAMETER::operator=(const KX_INTEGERPARAMETER& other) {
  KX_VarParam::operator=(other);
  m_value = other.m_value;
  return *this;
}
const char* KX_INTEGERPARAMETER::KX_ContainerId() { return "Parameter INTEGERPARAMETER\tV10"; }
bool KX_INTEGERPARAMETER::ApplyValue(const RQValue& value, std::string& why) {
  int n = 0;
  if (value.ValueType() == kvInteger || value.ValueType() == kvLogical) {
    n = value.Integer();
  } else if (value.ValueType() == kvReal && std::floor(value.Real()) == value.Real() &&
             std::fabs(value.Real()) <= 2147483647.0) {
    n = static_cast<int>(value.Real());
  } else {
    why = "an integer was expected, not " + value.Text();
    return false;
  }
  if (const KX_Value* lower = KX_DefaultLOWER()) {
    if (n < lower->value().Integer()) {
      why = std::to_string(n) + " is below the lower bound " + std::to_string(lower->value().Integer());
      return false;
    }
  }
  if (auto* valid = dynamic_cast<KX_SetVarParamProp*>(FindProperty("VALID")))
    if (valid->v().SetSize() > 0 && !(valid->v() >= n)) {
      why = std::to_string(n) + " is not one of " + valid->v().Text();
      return false;
    }
  m_value = n;
  return true;
}
// An integer or logical of the value held (a real is converted, and may
// be refused).
bool KX_INTEGERPARAMETER::HoldsAlready(const RQValue& value) const {
  const unsigned short type = value.ValueType();
  return (type == kvInteger || type == kvLogical) && value.Integer() == m_value;
}
bool KX_INTEGERPARAMETER::HeldValue(RQValue& out) const {
  out = RQValue::OfInteger(m_value);
  return true;
}
KX_VarParamProp* KX_INTEGERPARAMETER::PropertyNamed(const char* name) {
  return strcasecmp(name, "VALUE") == 0 ? &VALUE() : nullptr;
}
void KX_INTEGERPARAMETER::InitializeSystemAttributes() {
  if (const KX_Value* d = KX_DefaultVALUE())
    if (d->value().ValueType() == kvInteger) m_value = d->value().Integer();
}
KX_Containable* KX_INTEGERPARAMETER::FindProperty(const char* name) { return name ? PropertyNamed(name) : nullptr; }
KX_Containable* KX_INTEGERPARAMETER::FindPropertyById(int id) { return id == 1 ? &VALUE() : nullptr; }
void KX_INTEGERPARAMETER::PropertyNameToId(const char* name, int& id) {
  if (name && strcasecmp(name, "VALUE") == 0)
    id += 1;
  else
    id = -1;
}

KX_LOGICALPARAMETER::KX_LOGICALPARAMETER(bool construct) : KX_LOGICALPARAMETER(construct, true) {}
KX_LOGICALPARAMETER::KX_LOGICALPARAMETER(bool, bool initial) : m_value(initial) {}
KX_LOGICALPARAMETER::KX_LOGICALPARAMETER(const KX_LOGICALPARAMETER& other) : KX_LOGICALPARAMETER(true) {
  *this = other;
}
KX_LOGICALPARAMETER::~KX_LOGICALPARAMETER() = default;
KX_LOGICALPARAMETER& KX_LOGICALPARAMETER::operator=(const KX_LOGICALPARAMETER& other) {
  KX_VarParam::operator=(other);
  m_value = other.m_value;
  return *this;
}
const char* KX_LOGICALPARAMETER::KX_ContainerId() { return "Parameter LOGICALPARAMETER\tV10"; }
bool KX_LOGICALPARAMETER::ApplyValue(const RQValue& value, std::string& why) {
  if (value.ValueType() == kvLogical || value.ValueType() == kvInteger) {
    m_value = value.Integer() != 0;
    return true;
  }
  if (value.ValueType() == kvString) {
    if (RQValue::CompareCI(value.String(), "true") == 0) return m_value = true, true;
    if (RQValue::CompareCI(value.String(), "false") == 0) return m_value = false, true;
  }
  why = "a logical value was expected, not " + value.Text();
  return false;
}
// A text ("true", "false") is read by the parameter's own rules: it is
// noted, as every value this cannot tell.
bool KX_LOGICALPARAMETER::HoldsAlready(const RQValue& value) const { return LogicalHeld(value, m_value); }
bool KX_LOGICALPARAMETER::HeldValue(RQValue& out) const {
  out = RQValue::OfLogical(m_value);
  return true;
}
KX_VarParamProp* KX_LOGICALPARAMETER::PropertyNamed(const char* name) {
  return strcasecmp(name, "VALUE") == 0 ? &VALUE() : nullptr;
}

KX_STRINGPARAMETER::Rare::Rare(KX_STRINGPARAMETER* of, const KX_SetValue& set)
    : carrier(of),
      valid(KX_PropertyOf::Beside{&carrier}, KX_PropertyOf::kValid, set),
      value(KX_PropertyOf::Beside{&carrier}) {}

KX_STRINGPARAMETER::KX_STRINGPARAMETER(bool) : m_text("") {}
KX_STRINGPARAMETER::KX_STRINGPARAMETER(const KX_STRINGPARAMETER& other) : KX_STRINGPARAMETER(true) { *this = other; }
KX_STRINGPARAMETER::~KX_STRINGPARAMETER() {
  if (HasBlock()) delete Block();
  ReleaseText();
}
KX_STRINGPARAMETER::Rare& KX_STRINGPARAMETER::MadeRare() {
  // The property takes the set the parameter has had without it.
  const KX_Value* valid = DefaultValid();
  Rare* rare =
      new Rare(this, valid ? KX_SetValue(valid->value()) : KX_SetValue(static_cast<unsigned short>(kvStringSet)));
  m_kept = reinterpret_cast<std::uintptr_t>(rare);
  return *rare;
}
KX_STRINGPARAMETER& KX_STRINGPARAMETER::operator=(const KX_STRINGPARAMETER& other) {
  KX_VarParam::operator=(other);
  // A text that lasts is read where it lies by the copy too.
  HoldText(other.m_text, !other.m_ownsText);
  return *this;
}
void KX_STRINGPARAMETER::HoldText(const char* text, bool lasting) {
  if (!text) text = "";
  if (text == m_text) return;
  if (lasting || !*text) {
    ReleaseText();
    m_text = lasting ? text : "";
  } else {
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(kvt::TakeStorage(size));
    std::memcpy(copy, text, size);
    ReleaseText();
    m_text = copy;
    m_ownsText = true;
  }
  TextHeld();
}
void KX_STRINGPARAMETER::ReleaseText() {
  if (m_ownsText) kvt::GiveBackStorage(const_cast<char*>(m_text));
  m_ownsText = false;
  m_text = "";
}
const char* KX_STRINGPARAMETER::KX_ContainerId() { return "Parameter STRINGPARAMETER\tV10"; }

const KX_Value& KX_STRINGPARAMETER::KX_DefaultVALUE() const {
  static const KX_Value empty("", 0u);
  return empty;
}
const KX_Value& KX_STRINGPARAMETER::KX_DefaultVALID() const {
  static const KX_Value none(KX_SetValue(static_cast<unsigned short>(kvStringSet)), 0u);
  return none;
}

void KX_STRINGPARAMETER::InitializeSystemAttributes() {
  // Without the block the valid set is only ever the default (an
  // assignment makes the block): the default set is kept by where it lies,
  // and the block, when it is made, takes it as the property would have.
  const KX_Value& valid = KX_DefaultVALID();
  if (!HasBlock() && valid.value().IsSet())
    m_kept = reinterpret_cast<std::uintptr_t>(&valid) | 1u;
  else
    GetProperty("VALID", valid, 0);
  // The default value is the member's own (VALUE stands for the member),
  // given quietly as GetProperty gives it, without the block VALUE lives in.
  std::string why;
  if (!ApplyValue(KX_DefaultVALUE().value(), why)) kvt::Diagnose("default of " + FullName() + ".VALUE refused: " + why);
}

// Valid values compare ignoring case: the first the text matches.
const char* KX_STRINGPARAMETER::SpellingIn(const RQValue& valid, const char* text) {
  if (valid.SetSize() == 0) return text;
  for (const auto& s : valid.Strings())
    if (RQValue::CompareCI(s.c_str(), text) == 0) return s.c_str();
  return nullptr;
}
const RQValue& KX_STRINGPARAMETER::ValidValues(const KX_Value*& defaultValid) const {
  static const RQValue none;
  defaultValid = HasBlock() ? nullptr : DefaultValid();
  return HasBlock() ? Block()->valid.v() : defaultValid ? defaultValid->value() : none;
}

bool KX_STRINGPARAMETER::ApplyValue(const RQValue& value, std::string& why) {
  if (value.ValueType() != kvString) {
    why = "a text was expected, not " + value.Text();
    return false;
  }
  const KX_Value* defaultValid = nullptr;
  const RQValue& valid = ValidValues(defaultValid);
  const char* spelled = SpellingIn(valid, value.String());
  if (!spelled) {
    why = "\"" + std::string(value.String()) + "\" is not one of " + valid.Text() +
          kvt::NearestNote(value.String(), valid.Strings());
    return false;
  }
  // The valid set's spelling is kept, read where it lies in the type's
  // default set (which lasts), copied from a set assigned (which may change).
  HoldText(spelled, valid.SetSize() > 0 && defaultValid != nullptr);
  return true;
}
// The text it would take (the valid set's spelling of it) is the one it
// holds.
bool KX_STRINGPARAMETER::HoldsAlready(const RQValue& value) const {
  if (value.ValueType() != kvString) return false;
  const KX_Value* defaultValid = nullptr;
  const char* spelled = SpellingIn(ValidValues(defaultValid), value.String());
  return spelled && std::strcmp(spelled, m_text) == 0;
}
bool KX_STRINGPARAMETER::HeldValue(RQValue& out) const {
  out = RQValue(m_text, kvString);
  return true;
}

KX_VarParamProp* KX_STRINGPARAMETER::PropertyNamed(const char* name) {
  if (strcasecmp(name, "VALUE") == 0) return &VALUE();
  if (strcasecmp(name, "VALID") == 0) return &VALID();
  return nullptr;
}

// ---------------------------------------------------------------- sets

namespace {
// Stamps of set values, unique in the process; 0 is never given.
std::atomic<unsigned long> g_nextSetStamp{0};
unsigned long NewSetStamp() { return ++g_nextSetStamp; }
// This thread's mark of the sets' values (kvt::MarkSetValues; 0: none, which
// no set's stamp is at or below) and whether a set that held its value at
// the mark took other elements since.
thread_local unsigned long t_setMark = 0;
thread_local bool t_markedSetChanged = false;

// FNV-1a over the text with its ASCII letters folded to lower case; bytes
// beyond ASCII do not enter it, so texts that strcasecmp finds equal hash
// alike whatever the locale folds them to. Gives the text's length too.
unsigned FoldedHash(const char* text, std::size_t& length) {
  unsigned h = 2166136261u;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (; *p; ++p) {
    const unsigned c = *p;
    if (c >= 0x80) continue;
    h = (h ^ (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c)) * 16777619u;
  }
  length = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(text));
  return h;
}

// Equal ignoring case (texts that strcasecmp finds equal have one length);
// the same spelling, the common case, is settled without folding.
bool EqualCI(const std::string& element, const char* text, std::size_t length) {
  return element.size() == length &&
         (std::memcmp(element.data(), text, length) == 0 || strcasecmp(element.c_str(), text) == 0);
}

// Whether two set values are copies of one: of one kind, sharing its
// elements (two empty sets of one kind have none), told without reading them.
bool CopiesOfOne(const RQValue& a, const RQValue& b) { return a.ValueType() == b.ValueType() && a.SharesElements(b); }
// Whether two set values hold the same elements in the same spelling (for a
// set nothing else of a value can be read).
bool SameElements(const RQValue& a, const RQValue& b) {
  return CopiesOfOne(a, b) ||
         (a.ValueType() == b.ValueType() && a.Strings() == b.Strings() && a.Integers() == b.Integers());
}
}  // namespace

bool kvt::SameHeldValues(const RQValue& a, const RQValue& b) {
  if (a.ValueType() != b.ValueType()) return false;
  if (a.IsSet()) return SameElements(a, b);
  switch (a.ValueType()) {
    case kvReal:
      return SameBits(a.Real(), b.Real());
    case kvString:
      return a.StringView() == b.StringView();
    case kvNone:
      return true;
    default:
      return a.Integer() == b.Integer();
  }
}

KX_Set::KX_Set(unsigned short kind) : m_kind(kind), m_value(kind), m_stamp(NewSetStamp()) {}
KX_Set::KX_Set(const KX_Set& other)
    : KX_VarParam(other), m_kind(other.m_kind), m_value(other.m_value), m_stamp(NewSetStamp()) {}
// Out of line: the text index goes back to the runtime's own storage.
KX_Set::~KX_Set() = default;
KX_Set& KX_Set::operator=(const KX_Set& other) {
  KX_VarParam::operator=(other);
  Take(other.m_value);
  return *this;
}

thread_local unsigned long kvt::t_setElementsCompared = 0;
unsigned long kvt::SetElementsCompared() { return t_setElementsCompared; }

unsigned long kvt::MarkSetValues() {
  t_setMark = g_nextSetStamp.load();
  t_markedSetChanged = false;
  return t_setMark;
}

bool kvt::MarkedSetsChanged(unsigned long mark) { return t_markedSetChanged || mark != t_setMark; }

void KX_Set::Take(const RQValue& value) {
  if (SameElements(m_value, value)) return;
  if (m_stamp <= t_setMark) t_markedSetChanged = true;
  m_value = value;
  m_stamp = NewSetStamp();
  m_grownFrom = 0;
}

KX_AssignStatus KX_Set::AssignWith(const char* text, unsigned tag) {
  // In place only for the plain string set (a class of its own may take its
  // value otherwise), not inert, whose assignment of level 0 is applied.
  if (m_kind == kvStringSet && typeid(*this) == typeid(KX_STRINGSET) && AssignedLevel() <= 0 &&
      !(kvt::AnyMarkedInert() && IsInert()) && !(m_value >= text)) {
    // What the assignment would note and the records would hold of the
    // value as it stands is taken before the elements change.
    kvt::NoteBeforeChange(*this);
    kvt::LetGoOfLastSet(this, m_value);
    const unsigned long before = m_stamp;
    std::size_t at = 0;
    if (m_value.AddToOwnElements(text, at)) {
      if (before <= t_setMark) t_markedSetChanged = true;
      m_stamp = NewSetStamp();
      m_grownFrom = before;
      m_grownAt = at;
      KX_Value value(m_value, tag);
      return Assign(&value);
    }
  }
  KX_StrSetValue names(m_value);
  names += text;
  KX_Value value(names, tag);
  return Assign(&value);
}

// A set of the kind held, with its elements (a text or a set of no kind
// is converted).
bool KX_Set::HoldsAlready(const RQValue& value) const {
  return value.ValueType() == m_kind && SameElements(value, m_value);
}
bool KX_Set::HeldValue(RQValue& out) const {
  out = m_value;
  return true;
}
// Only a set of the kind held, with its elements: the conversion may
// change any other.
bool KX_SetVarParamProp::HoldsAlready(const RQValue& value) const { return SameElements(value, m_value); }
bool KX_SetVarParamProp::HeldValue(RQValue& out) const {
  out = m_value;
  return true;
}

bool KX_Set::ApplyValue(const RQValue& value, std::string& why) {
  // One text given to a string set is the set of that one text.
  if (m_kind == kvStringSet && value.ValueType() == kvString) {
    Take(KX_SetValue(value.String()));
    return true;
  }
  if (!value.IsSet()) {
    why = "a set was expected, not " + value.Text();
    return false;
  }
  if (value.ValueType() != kvSet && value.ValueType() != m_kind) {
    why = std::string(m_kind == kvIntegerSet ? "an integer" : "a string") + " set was expected, not " + value.Text();
    return false;
  }
  if (value.ValueType() == kvSet) {
    Take(KX_SetValue(m_kind));
  } else if (!CopiesOfOne(value, m_value)) {
    // A set given again as a copy of the one held (an index set in every
    // round) is told so here, without the call.
    Take(value);
  }
  return true;
}

void KX_Set::IndexTexts() const {
  const std::vector<std::string>& texts = m_value.Strings();
  std::size_t size = 8;
  while (size < 2 * texts.size()) size *= 2;
  std::vector<TextSlot>& slots = m_textIndex->slots;
  slots.assign(size, TextSlot{0u, -1});
  const std::size_t mask = size - 1;
  for (std::size_t p = 0; p < texts.size(); ++p) {
    std::size_t length = 0;
    const unsigned h = FoldedHash(texts[p].c_str(), length);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      TextSlot& slot = slots[i];
      if (slot.position < 0) {
        slot = TextSlot{h, static_cast<int>(p)};
        break;
      }
      // Of texts equal ignoring case, the first position answers.
      if (slot.hash == h && EqualCI(texts[static_cast<std::size_t>(slot.position)], texts[p].c_str(), length)) break;
    }
  }
  m_textIndex->stamp = m_stamp;
}

int KX_Set::Position(const char* text) const {
  const std::vector<std::string>& texts = m_value.Strings();
  if (texts.empty()) return -1;
  const char* key = text ? text : "";
  if (!m_textIndex) m_textIndex.reset(new TextIndex);
  TextIndex& index = *m_textIndex;
  if (index.stamp != m_stamp) {
    // A set that changes between a few look-ups (a multiport's names, one
    // more for each connection) is searched by bisection, its texts being
    // ascending ignoring case without two equal: the index is laid out only
    // once the look-ups of one value pay for it.
    if (index.bisectedStamp != m_stamp) {
      index.bisectedStamp = m_stamp;
      index.bisections = 0;
    }
    if (++index.bisections <= texts.size() / 16 + 8) {
      const auto at = std::lower_bound(texts.begin(), texts.end(), key, [](const std::string& element, const char* t) {
        ++kvt::t_setElementsCompared;
        return strcasecmp(element.c_str(), t) < 0;
      });
      return at != texts.end() && strcasecmp(at->c_str(), key) == 0 ? static_cast<int>(at - texts.begin()) : -1;
    }
    IndexTexts();
  }
  const std::vector<TextSlot>& slots = index.slots;
  std::size_t length = 0;
  const unsigned h = FoldedHash(key, length);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    ++kvt::t_setElementsCompared;
    const TextSlot& slot = slots[i];
    if (slot.position < 0) return -1;
    if (slot.hash == h && EqualCI(texts[static_cast<std::size_t>(slot.position)], key, length)) return slot.position;
  }
}

int KX_Set::Position(int element) const {
  const std::vector<int>& integers = m_value.Integers();
  if (integers.empty()) return -1;
  // A whole range (its ends as far apart as it has elements): the position
  // at once.
  const long long offset = static_cast<long long>(element) - integers.front();
  if (static_cast<long long>(integers.back()) - integers.front() + 1 == static_cast<long long>(integers.size()))
    return offset >= 0 && offset < static_cast<long long>(integers.size()) ? static_cast<int>(offset) : -1;
  auto it = std::lower_bound(integers.begin(), integers.end(), element);
  if (it == integers.end() || *it != element) return -1;
  return static_cast<int>(it - integers.begin());
}

KX_STRINGSET::KX_STRINGSET(bool) : KX_Set(kvStringSet) {}
const char* KX_STRINGSET::KX_ContainerId() { return "Parameter STRINGSET\tV10"; }
const char* KX_INTEGERSET::KX_ContainerId() { return "Parameter INTEGERSET\tV10"; }

namespace {
// Whether the records of this round hold, before the last one, the set's
// value in the pass.
bool InitialisedInRun(const KX_Set& set, int pass) {
  return kvt::RecordedBeforeLast(set.FullName(), "index set pass " + std::to_string(pass));
}
}  // namespace

void KX_Container::InitialiseInternalIndexSet(KX_Set& set, KX_Value* value, int pass) {
  if (pass != 0 && pass != 1)
    kvt::Diagnose("internal index set " + set.FullName() + " given pass " + std::to_string(pass));
  if (!set.IsRegistered()) kvt::Diagnose("internal index set of " + FullName() + " is not registered");
  const bool provided = value && value->statement() == 0;
  if ((pass == 0 || pass == 1) && !provided) {
    // A statement's value: its record notes the pass as it is made (a set
    // is a typed member, its own carrier, of no property's name).
    set.AssignNoted(value, "", pass);
    return;
  }
  set.Assign(value);
  // A value of no statement (0) given a set its pass has given already is
  // the runtime's provision of elements for the indices a run addresses
  // before its pass 1 (a domain's nodes once its end node is known).
  if (provided && InitialisedInRun(set, pass)) {
    kvt::AnnotateLastAssignment("elements provided by the runtime, pass " + std::to_string(pass));
    return;
  }
  if (pass == 0 || pass == 1)
    kvt::AnnotateIndexSetPass(pass);
  else
    kvt::AnnotateLastAssignment("index set pass " + std::to_string(pass));
}
