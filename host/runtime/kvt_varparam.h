// Variables, parameters and sets of the runtime, with their properties.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvt_core.h"

class KX_VarParam;

// A property of a variable or parameter (SPEC, LOWER, VALUE ...): assigned
// like a member, recorded under its carrier's name. A property is always a
// member object of its carrier, so it keeps neither a pointer to the carrier
// nor its name: the carrier is the given number of bytes below the property
// and the name one of the few that properties have, both packed in the room
// the base's alignment leaves after the assignment level, beside a small
// value of the property's own (a specification code).
class KX_PropertyOf : public KX_VarParamProp {
 public:
  enum Kind : unsigned char { kSpec, kIsMatched, kIsConnected, kLower, kUpper, kScale, kValue, kRecord, kValid };
  KX_PropertyOf(KX_VarParam* carrier, Kind kind, int small = 0);
  // A property kept outside its carrier, in a block made for the few
  // properties most members are never asked for: the block holds the
  // carrier's address at `carrierAt`, the given number of bytes below the
  // property.
  struct Beside {
    KX_VarParam* const* carrierAt;
  };
  KX_PropertyOf(Beside carrier, Kind kind);
  KX_PropertyOf(const KX_PropertyOf&) = delete;
  KX_PropertyOf& operator=(const KX_PropertyOf&) = delete;
  const char* PropertyName() const override;
  KX_Containable* Carrier() override;

 protected:
  KX_VarParam* CarrierOf() const;
  // The small value the property keeps in the same word (0 until set).
  int Small() const { return m_small; }
  void SetSmall(int value) { m_small = value; }

 private:
  // The carrier's distance below the property, in bytes (a property is a
  // member of its carrier, or of its carrier's block, within the 64 kB this
  // holds), or that of the carrier's address when the property is kept
  // beside it, the name's kind, and the small value (-128 to 127, a byte
  // of its own: read and written as a byte).
  std::uint32_t m_carrierOffset : 16;
  std::uint32_t m_kind : 7;
  std::uint32_t m_beside : 1;
  std::int32_t m_small : 8;
};

class KX_RealVarParamProp : public KX_PropertyOf {
 public:
  KX_RealVarParamProp(KX_VarParam* carrier, Kind kind, double initial)
      : KX_PropertyOf(carrier, kind), m_value(initial) {}
  KX_RealVarParamProp(Beside carrier, Kind kind, double initial) : KX_PropertyOf(carrier, kind), m_value(initial) {}
  double v() const { return m_value; }
  double fv() const { return m_value; }
  double Real() const override { return m_value; }
  void Set(double x) { m_value = x; }
  std::string ValueText() const override;
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  // Asks for the line of memory that holds the value, ahead of its read.
  void Prefetch() const { __builtin_prefetch(&m_value); }

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;

 private:
  double m_value;
};

// The specification code (KX_FREE, KX_INITIAL, KX_FIXED, KX_RATEINITIAL),
// kept as the property's small value: the property is no larger than its
// base.
class KX_SpecVarParamProp : public KX_PropertyOf {
 public:
  KX_SpecVarParamProp(KX_VarParam* carrier, int initial) : KX_PropertyOf(carrier, kSpec, initial) {}
  int v() const { return Small(); }
  int fv() const { return Small(); }
  int Integer() const override { return Small(); }
  void Set(int code) { SetSmall(code); }
  // Asks for the line of memory that holds the code, ahead of its read.
  void Prefetch() const { __builtin_prefetch(this); }
  std::string ValueText() const override { return RQValue::OfSpec(Small()).Text(); }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;
};

class KX_LogicalVarParamProp : public KX_PropertyOf {
 public:
  KX_LogicalVarParamProp(KX_VarParam* carrier, Kind kind, bool initial, bool assignable)
      : KX_PropertyOf(carrier, kind), m_value(initial), m_assignable(assignable) {}
  KX_LogicalVarParamProp(Beside carrier, Kind kind, bool initial, bool assignable)
      : KX_PropertyOf(carrier, kind), m_value(initial), m_assignable(assignable) {}
  bool v() const { return m_value; }
  bool fv() const { return m_value; }
  int Integer() const override { return m_value ? 1 : 0; }
  void Set(bool b) { m_value = b; }
  std::string ValueText() const override { return m_value ? "true" : "false"; }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;

 private:
  bool m_value;
  bool m_assignable;
};

// The valid-value set of a string parameter.
class KX_SetVarParamProp : public KX_PropertyOf {
 public:
  KX_SetVarParamProp(KX_VarParam* carrier, Kind kind)
      : KX_PropertyOf(carrier, kind), m_value(static_cast<unsigned short>(kvStringSet)) {}
  KX_SetVarParamProp(Beside carrier, Kind kind, const KX_SetValue& initial)
      : KX_PropertyOf(carrier, kind), m_value(initial) {}
  const KX_SetValue& v() const { return m_value; }
  const KX_SetValue& fv() const { return m_value; }
  std::string ValueText() const override { return m_value.Text(); }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;

 private:
  KX_SetValue m_value;
};

// Forwards an assignment of VALUE to the member itself.
class KX_ValueProp : public KX_PropertyOf {
 public:
  explicit KX_ValueProp(KX_VarParam* carrier) : KX_PropertyOf(carrier, kValue) {}
  explicit KX_ValueProp(Beside carrier) : KX_PropertyOf(carrier, kValue) {}
  KX_AssignStatus Assign(KX_Value* value) override;
  double Real() const override;
  std::string ValueText() const override;
};

// Base of every variable, parameter and set.
class KX_VarParam : public KX_Type {
 public:
  KX_VarParam();
  KX_VarParam(const KX_VarParam& other);
  KX_VarParam& operator=(const KX_VarParam& other);
  // Identity of the member for the host's pattern (written to the second
  // pattern cursor).
  int Id() const { return m_id; }
  // Value as a number, for the evaluator; 0 for a text.
  virtual double NumericValue() const { return 0.0; }
  virtual void SetNumericValue(double) {}
  // True for a variable the solver may vary.
  virtual bool IsSolverVariable() const { return false; }
  // True when the value is a text (a string parameter).
  virtual bool IsText() const { return false; }
  double Real() const override { return NumericValue(); }
  void SetCurrentValue(double x) override { SetNumericValue(x); }
  // A variable or parameter sizes nothing of its own (the drive does not
  // call it).
  void SetDims() final {}
  // The property with this name (SPEC, LOWER ...), or null.
  KX_VarParamProp* Property(const char* name) { return PropertyNamed(name); }

 protected:
  // Returns the property with this name (VALUE, SPEC, LOWER, UPPER, SCALE,
  // RECORD, VALID ...) after giving it the default value while nothing else
  // has been assigned to it; null when the member has no such property.
  KX_VarParamProp* GetProperty(const char* name, const KX_Value& defaultValue, int);
  virtual KX_VarParamProp* PropertyNamed(const char* name);

  // A parameter's VALUE property, which holds nothing of its own (it stands
  // for the member), in a block made when it is first asked for: most
  // parameters are only ever read and assigned as themselves. The property
  // finds its carrier through the block's head; the block comes from the
  // runtime's allocator, as the member does (std::bad_alloc when none can
  // be had).
  struct ValueBlock {
    explicit ValueBlock(KX_VarParam* of);
    ValueBlock(const ValueBlock&) = delete;
    ValueBlock& operator=(const ValueBlock&) = delete;
    KVT_COUNTED_STORAGE
    KX_VarParam* carrier;
    KX_ValueProp value;
  };
  static KX_ValueProp& ValueOf(KX_VarParam* of, std::unique_ptr<ValueBlock>& block) {
    return block ? block->value : MadeValue(of, block);
  }
  static KX_ValueProp& MadeValue(KX_VarParam* of, std::unique_ptr<ValueBlock>& block);

 private:
  int m_id;
};

// Time derivative of a variable: a term of equations like a variable.
class KX_Derivative : public KX_VarParam {
 public:
  explicit KX_Derivative(KX_VarParam* of) : m_of(of) {}
  double NumericValue() const override { return m_value; }
  void SetNumericValue(double x) override { m_value = x; }
  bool IsSolverVariable() const override { return true; }
  std::string FullName() const override;
  std::string ValueText() const override;

 private:
  KX_VarParam* m_of;
  double m_value = 0.0;
};

// Defaults that a variable type gives: value, bounds, scale and base unit.
// A variable keeps the address of its type's defaults, so they are of static
// storage (KX_VARIABLE_TYPE gives each type its own).
struct KX_VariableDefaults {
  double value;
  double lower;
  double upper;
  double scale;
  const char* unit;
};

class KX_Variable : public KX_VarParam {
 public:
  KX_Variable();
  KX_Variable(const KX_Variable& other);
  KX_Variable& operator=(const KX_Variable& other);
  ~KX_Variable() override;
  KX_SpecVarParamProp& SPEC() { return m_spec; }
  // The time derivative, made when first asked for: most variables of a
  // steady model are never given one.
  KX_Derivative& DERIVATIVE() {
    Rare& rare = Kept();
    return rare.derivative ? *rare.derivative : MadeDerivative();
  }
  KX_LogicalVarParamProp& ISMATCHED() { return Kept().matched; }
  KX_LogicalVarParamProp& ISCONNECTED() { return Kept().connected; }
  bool IsSolverVariable() const override { return true; }
  int Spec() const { return m_spec.v(); }
  // Asks for the line of memory that holds whether the variable is fixed
  // or free, ahead of its read.
  void PrefetchFixedOrFree() const { m_spec.Prefetch(); }
  // A number the solver leaves in the variable while it solves a problem,
  // which the variable carries for it and does not read: the variable's
  // place in the solver's list of the problem's variables. It counts only
  // where that list holds this variable at that place, so that a mark left
  // by an earlier solve, or a copy's (which starts at 0), is never taken for
  // one of the present solve. Kept beside the fixed-or-free mark, on the
  // line the solver reads for it.
  std::uint32_t SolverMark() const { return m_solverMark; }
  void SetSolverMark(std::uint32_t mark) const { m_solverMark = mark; }
  // A variable is named as any member is, so that a pass over many of them
  // may name them from their owners' kept names (WriteFullName).
  std::string FullName() const final { return KX_Containable::FullName(); }

 protected:
  KX_VarParamProp* PropertyNamed(const char* name) override;

  // A variable of the given type's defaults (of static storage: the
  // variable keeps their address).
  explicit KX_Variable(const KX_VariableDefaults* defaults);

  // What a variable keeps of what few variables are ever asked for, in one
  // block made at the first ask (most of a large flowsheet's variables never
  // are): the time derivative, ISMATCHED, ISCONNECTED and a real variable's
  // VALUE, RECORD, LOWER, UPPER and SCALE (the bounds and scale start at the
  // variable type's defaults, which the variable reads while it has no
  // block), and the address of the type's defaults, which the variable
  // keeps in the block's place until the block is made. The properties find
  // their carrier through the block's head. The block comes from the
  // runtime's allocator, as the member does; std::bad_alloc when none can
  // be had.
  struct Rare {
    Rare(KX_Variable* carrier, const KX_VariableDefaults* defaults);
    Rare(const Rare&) = delete;
    Rare& operator=(const Rare&) = delete;
    ~Rare();
    KVT_COUNTED_STORAGE
    KX_VarParam* carrier;
    const KX_VariableDefaults* defaults;
    KX_Derivative* derivative = nullptr;
    KX_LogicalVarParamProp matched;
    KX_LogicalVarParamProp connected;
    KX_ValueProp value;
    KX_LogicalVarParamProp record;
    KX_RealVarParamProp lower;
    KX_RealVarParamProp upper;
    KX_RealVarParamProp scale;
  };
  Rare& Kept() { return HasBlock() ? *Block() : MadeRare(); }
  // The block when it has been made, else null (a reader of a value that
  // the block would hold at its default needs none).
  const Rare* KeptIfMade() const { return HasBlock() ? Block() : nullptr; }
  // The defaults of the variable's type (a real variable's own, else those
  // of REALVARIABLE), which the block's bounds and scale start from and
  // the type's unit is read from; a copy takes the other's.
  const KX_VariableDefaults& DefaultsOfType() const {
    return HasBlock() ? *Block()->defaults : *reinterpret_cast<const KX_VariableDefaults*>(m_kept - 1);
  }
  void TakeDefaults(const KX_VariableDefaults* defaults);

 private:
  KX_Derivative& MadeDerivative();
  Rare& MadeRare();
  // The block, or (while there is none) the address of the type's
  // defaults with its lowest bit set: both are aligned to more than a
  // byte, so one word tells which it holds and holds it.
  bool HasBlock() const { return (m_kept & 1u) == 0; }
  Rare* Block() const { return reinterpret_cast<Rare*>(m_kept); }
  // The solver's mark, in the four bytes the member's alignment leaves
  // after its identity, just before the fixed-or-free mark.
  mutable std::uint32_t m_solverMark = 0;
  KX_SpecVarParamProp m_spec;
  std::uintptr_t m_kept;
};

class KX_REALVARIABLE : public KX_Variable {
 public:
  explicit KX_REALVARIABLE(bool construct = true);
  KX_REALVARIABLE(const KX_REALVARIABLE& other);
  KX_REALVARIABLE& operator=(const KX_REALVARIABLE& other);
  KX_REALVARIABLE& operator*() { return *this; }
  static const char* KX_ContainerId();

  double v() const { return m_value; }
  double fv() const { return m_value; }
  // Final: the solver reads a real variable's value as v(), without the
  // virtual call, over the many it collects.
  double NumericValue() const final { return m_value; }
  void SetNumericValue(double x) override { m_value = x; }
  std::string ValueText() const override;
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  const char* Unit() const { return DefaultsOfType().unit; }
  // Asks for the lines of memory that hold what the solver reads of an
  // unknown its equations mention (value, unit, bounds and scale), a few
  // variables ahead of their reads in a pass over many: the variable's, and
  // its block's where it has one.
  void PrefetchForSolver() const {
    __builtin_prefetch(&m_value);
    if (const Rare* rare = KeptIfMade()) {
      __builtin_prefetch(&rare->lower);
      __builtin_prefetch(&rare->scale);
    }
  }
  // The same for the value alone (a pass that reads or writes the values).
  void PrefetchValue() const { __builtin_prefetch(&m_value); }

  // The properties LOWER, UPPER and SCALE. Asking for one makes the
  // variable's block, which holds them (most variables' bounds and scale
  // are never assigned and stay their type's).
  KX_RealVarParamProp& LOWER() { return Kept().lower; }
  KX_RealVarParamProp& UPPER() { return Kept().upper; }
  KX_RealVarParamProp& SCALE() { return Kept().scale; }
  KX_ValueProp& VALUE() { return Kept().value; }
  KX_LogicalVarParamProp& RECORD() { return Kept().record; }
  // The values of LOWER, UPPER and SCALE, read without making the block (a
  // reader of many variables, the solver's collection, asks for these).
  double LowerValue() const {
    const Rare* rare = KeptIfMade();
    return rare ? rare->lower.v() : DefaultsOfType().lower;
  }
  double UpperValue() const {
    const Rare* rare = KeptIfMade();
    return rare ? rare->upper.v() : DefaultsOfType().upper;
  }
  double ScaleValue() const {
    const Rare* rare = KeptIfMade();
    return rare ? rare->scale.v() : DefaultsOfType().scale;
  }

 protected:
  // The defaults are of static storage: the variable keeps their address.
  KX_REALVARIABLE(bool construct, const KX_VariableDefaults* defaults);
  bool ApplyValue(const RQValue& value, std::string& why) override;
  KX_VarParamProp* PropertyNamed(const char* name) override;

 private:
  double m_value;
};

class KX_REALPARAMETER : public KX_VarParam {
 public:
  explicit KX_REALPARAMETER(bool construct = true, double initial = 0.0);
  KX_REALPARAMETER(const KX_REALPARAMETER& other);
  KX_REALPARAMETER& operator=(const KX_REALPARAMETER& other);
  ~KX_REALPARAMETER() override;
  KX_REALPARAMETER& operator*() { return *this; }
  static const char* KX_ContainerId();
  double v() const { return m_value; }
  double fv() const { return m_value; }
  double NumericValue() const override { return m_value; }
  void SetNumericValue(double x) override { m_value = x; }
  std::string ValueText() const override;
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  // The properties LOWER, UPPER and VALUE. Asking for one makes the
  // parameter's block, which holds them (most parameters' bounds are never
  // asked for).
  KX_RealVarParamProp& LOWER() { return Kept().lower; }
  KX_RealVarParamProp& UPPER() { return Kept().upper; }
  KX_ValueProp& VALUE() { return Kept().value; }
  // The bounds' values, read without making the block.
  double LowerValue() const { return m_rare ? m_rare->lower.v() : kNoLower; }
  double UpperValue() const { return m_rare ? m_rare->upper.v() : kNoUpper; }

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;
  KX_VarParamProp* PropertyNamed(const char* name) override;

 private:
  static constexpr double kNoLower = -1e35;
  static constexpr double kNoUpper = 1e35;
  // LOWER, UPPER and VALUE, made at the first ask with the bounds at
  // kNoLower and kNoUpper; found through the block's head, from the
  // runtime's allocator as the member (std::bad_alloc when none can be had).
  struct Rare {
    explicit Rare(KX_REALPARAMETER* of);
    Rare(const Rare&) = delete;
    Rare& operator=(const Rare&) = delete;
    KVT_COUNTED_STORAGE
    KX_VarParam* carrier;
    KX_RealVarParamProp lower;
    KX_RealVarParamProp upper;
    KX_ValueProp value;
  };
  Rare& Kept() { return m_rare ? *m_rare : MadeRare(); }
  Rare& MadeRare();
  double m_value;
  std::unique_ptr<Rare> m_rare;
};

class KX_INTEGERPARAMETER : public KX_VarParam {
 public:
  explicit KX_INTEGERPARAMETER(bool construct = true, int initial = 0);
  KX_INTEGERPARAMETER(const KX_INTEGERPARAMETER& other);
  KX_INTEGERPARAMETER& operator=(const KX_INTEGERPARAMETER& other);
  ~KX_INTEGERPARAMETER() override;
  KX_INTEGERPARAMETER& operator*() { return *this; }
  static const char* KX_ContainerId();
  int v() const { return m_value; }
  int fv() const { return m_value; }
  double NumericValue() const override { return m_value; }
  void SetNumericValue(double x) override { m_value = kvt::TruncateToInt(x); }
  int Integer() const override { return m_value; }
  std::string ValueText() const override { return std::to_string(m_value); }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  KX_ValueProp& VALUE() { return ValueOf(this, m_valueBlock); }
  // The type's lower bound, or null when it has none; values below it are
  // refused.
  virtual const KX_Value* KX_DefaultLOWER() const { return nullptr; }

  // Gives the parameter its type's default value (quietly: a default is not
  // checked against a valid set or a bound).
  void InitializeSystemAttributes();
  // The type's default value, or null when it has none of its own (the
  // value the parameter was built with stands).
  virtual const KX_Value* KX_DefaultVALUE() const { return nullptr; }
  // Properties by name and by id. The integer parameter's own: VALUE, id 1.
  // A derived type that adds properties ahead of these offsets the ids: a
  // name's id is added to the id passed in; an unknown name gives -1.
  virtual KX_Containable* FindProperty(const char* name);
  virtual KX_Containable* FindPropertyById(int id);
  virtual void PropertyNameToId(const char* name, int& id);

 protected:
  // A value outside the valid set of a type that has one (a "VALID"
  // property with elements) is refused.
  bool ApplyValue(const RQValue& value, std::string& why) override;
  KX_VarParamProp* PropertyNamed(const char* name) override;

 private:
  int m_value;
  std::unique_ptr<ValueBlock> m_valueBlock;
};

class KX_LOGICALPARAMETER : public KX_VarParam {
 public:
  explicit KX_LOGICALPARAMETER(bool construct = true);
  KX_LOGICALPARAMETER(const KX_LOGICALPARAMETER& other);
  KX_LOGICALPARAMETER& operator=(const KX_LOGICALPARAMETER& other);
  ~KX_LOGICALPARAMETER() override;
  KX_LOGICALPARAMETER& operator*() { return *this; }
  static const char* KX_ContainerId();
  bool v() const { return m_value; }
  bool fv() const { return m_value; }
  double NumericValue() const override { return m_value ? 1.0 : 0.0; }
  void SetNumericValue(double x) override { m_value = x != 0.0; }
  int Integer() const override { return m_value ? 1 : 0; }
  std::string ValueText() const override { return m_value ? "true" : "false"; }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  KX_ValueProp& VALUE() { return ValueOf(this, m_valueBlock); }

 protected:
  KX_LOGICALPARAMETER(bool construct, bool initial);
  bool ApplyValue(const RQValue& value, std::string& why) override;
  KX_VarParamProp* PropertyNamed(const char* name) override;

 private:
  bool m_value;
  std::unique_ptr<ValueBlock> m_valueBlock;
};

// A logical parameter whose default is false.
class KX_FalseLOGICALPARAMETER : public KX_LOGICALPARAMETER {
 public:
  explicit KX_FalseLOGICALPARAMETER(bool construct = true) : KX_LOGICALPARAMETER(construct, false) {}
  KX_FalseLOGICALPARAMETER& operator*() { return *this; }
};

// A text parameter, optionally restricted to a valid set; option types derive
// from it and give their default and valid set through the default-value
// operations.
class KX_STRINGPARAMETER : public KX_VarParam {
 public:
  explicit KX_STRINGPARAMETER(bool construct = true);
  KX_STRINGPARAMETER(const KX_STRINGPARAMETER& other);
  KX_STRINGPARAMETER& operator=(const KX_STRINGPARAMETER& other);
  ~KX_STRINGPARAMETER() override;
  KX_STRINGPARAMETER& operator*() { return *this; }
  static const char* KX_ContainerId();

  const char* v() const { return m_text; }
  const char* fv() const { return m_text; }
  operator const char*() const { return m_text; }
  const char* String() const override { return m_text; }
  bool IsText() const override { return true; }
  std::string ValueText() const override { return m_text; }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;
  KX_ValueProp& VALUE() { return HasBlock() ? Block()->value : MadeRare().value; }
  KX_SetVarParamProp& VALID() { return HasBlock() ? Block()->valid : MadeRare().valid; }

  // Gives the parameter its type's default value and valid set.
  void InitializeSystemAttributes();
  virtual const KX_Value& KX_DefaultVALUE() const;
  virtual const KX_Value& KX_DefaultVALID() const;
  // The valid set's text as the type registered it (each value followed by
  // a double quote, in the type's own order, which the set's value does not
  // keep); null for a type that registers none.
  virtual const char* KX_RegisteredVALIDText() const { return nullptr; }

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;
  KX_VarParamProp* PropertyNamed(const char* name) override;
  // Called each time the parameter takes another text (by its value or by
  // a copy), after it has: a derived type that keeps what it read of the
  // text learns that it may no longer be the one read.
  virtual void TextHeld() {}

 private:
  // The value's text, in storage of its own (m_ownsText) or, where it is
  // a text that stays as long as the process (an element of the type's
  // default valid set, the empty text), read where it lies: an option
  // keeps no copy of the value its type gives.
  bool m_ownsText = false;
  const char* m_text;
  void HoldText(const char* text, bool lasting);
  void ReleaseText();
  // The valid values the parameter takes a text from (empty: any text), and
  // the type's default set where they are that set.
  const RQValue& ValidValues(const KX_Value*& defaultValid) const;
  // The spelling the parameter takes the text in: the first valid value it
  // matches, the text itself where any is valid, null where none matches.
  static const char* SpellingIn(const RQValue& valid, const char* text);
  // The valid set's property and VALUE, kept in a block of their own made
  // when either is first asked for: until then the set is the default given
  // last, read where the type keeps it (none given: the empty set). The
  // properties find their carrier through the block's head; the block
  // comes from the runtime's allocator, as the member does (std::bad_alloc
  // when none can be had).
  struct Rare {
    Rare(KX_STRINGPARAMETER* of, const KX_SetValue& valid);
    Rare(const Rare&) = delete;
    Rare& operator=(const Rare&) = delete;
    KVT_COUNTED_STORAGE
    KX_VarParam* carrier;
    KX_SetVarParamProp valid;
    KX_ValueProp value;
  };
  Rare& MadeRare();
  // The block, or (while there is none) the default valid set's address
  // with its lowest bit set, or 0 (none given): both addresses are aligned
  // to more than a byte, so one word tells which it holds and holds it.
  bool HasBlock() const { return m_kept != 0 && (m_kept & 1u) == 0; }
  Rare* Block() const { return reinterpret_cast<Rare*>(m_kept); }
  const KX_Value* DefaultValid() const {
    return (m_kept & 1u) ? reinterpret_cast<const KX_Value*>(m_kept - 1) : nullptr;
  }
  std::uintptr_t m_kept = 0;
};

// Set parameters: their value is a set value.
class KX_Set : public KX_VarParam {
 public:
  explicit KX_Set(unsigned short kind);
  KX_Set(const KX_Set& other);
  KX_Set& operator=(const KX_Set& other);
  ~KX_Set() override;
  // Assigned as any member is: an internal index set's pass is noted on the
  // very record this makes (KX_Container::InitialiseInternalIndexSet).
  KX_AssignStatus Assign(KX_Value* value) final { return KX_VarParamProp::Assign(value); }
  const KX_SetValue& v() const { return m_value; }
  const KX_SetValue& fv() const { return m_value; }
  std::string ValueText() const override { return m_value.Text(); }
  bool HoldsAlready(const RQValue& value) const override;
  bool HeldValue(RQValue& out) const override;

  // ---- for the host
  // Changes whenever the set's elements change (a new spelling included) and
  // only then. Every set draws its stamps from one counter, so a stamp names
  // one value of one set: what is laid out for a stamp holds while it stands.
  unsigned long Stamp() const { return m_stamp; }
  // Position of an element in set order; -1 when absent. A text is found
  // ignoring case by bisection for the first look-ups after a change, then
  // through a hash index laid out for the value; an integer at once in a set
  // that is a whole range, else by bisection.
  int Position(const char* text) const;
  int Position(int element) const;
  // Assigns the set with one text more (tag given, no level), as an
  // assignment of the set's value with that text would: the same outcome,
  // record and stamp. A string set that holds its elements alone, whose
  // assignment would be applied, takes the text in place (a multiport's
  // names grow one connection at a time); any other assigns a copy.
  KX_AssignStatus AssignWith(const char* text, unsigned tag);
  // Whether the set's value of `stamp` became the present one by one text
  // added in place, at `at` (an array laid out for it then makes room for
  // that one element alone).
  bool GrewByOneFrom(unsigned long stamp, std::size_t& at) const {
    if (m_grownFrom == 0 || m_grownFrom != stamp) return false;
    at = m_grownAt;
    return true;
  }

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;

 private:
  // Takes a value; a new stamp when its elements differ from the current.
  void Take(const RQValue& value);
  void IndexTexts() const;

  unsigned short m_kind;
  KX_SetValue m_value;
  unsigned long m_stamp;
  // The stamp before the present one where the set grew from it by one text
  // in place (0: it changed otherwise), and that text's position.
  unsigned long m_grownFrom = 0;
  std::size_t m_grownAt = 0;
  // The text index: open addressing over a power-of-two table, each slot the
  // hash of a text folded to lower case and its position (-1: empty), laid
  // out for the value of the stamp it keeps. Made at the first look-up of a
  // text (an integer set, and a text set never searched, have none); the
  // runtime's own storage.
  struct TextSlot {
    unsigned hash;
    int position;
  };
  struct TextIndex {
    KVT_RUNTIME_STORAGE
    std::vector<TextSlot> slots;
    unsigned long stamp = 0;
    // The look-ups by bisection of the value of bisectedStamp.
    unsigned long bisectedStamp = 0;
    std::size_t bisections = 0;
  };
  mutable std::unique_ptr<TextIndex> m_textIndex;
};

class KX_INTEGERSET : public KX_Set {
 public:
  KX_INTEGERSET() : KX_Set(kvIntegerSet) {}
  KX_INTEGERSET& operator*() { return *this; }
  static const char* KX_ContainerId();
};

class KX_STRINGSET : public KX_Set {
 public:
  explicit KX_STRINGSET(bool construct = true);
  KX_STRINGSET& operator*() { return *this; }
  static const char* KX_ContainerId();
};

namespace kvt {
// A mark of the sets' values as they stand, for a pass that reads again only
// what may have changed since the pass before it: MarkSetValues gives the
// mark (the stamp given last), and from then on this thread notes whether a
// set that held its value at the mark (its stamp at most the mark) took
// other elements. A set that took its stamp after the mark (made since, or
// noted already) is not noted: whatever reads it was bound to it, or read it
// since. MarkedSetsChanged tells whether one was noted since the mark, or
// whether the mark is no longer the last this thread made (then it cannot
// tell, and says so).
unsigned long MarkSetValues();
bool MarkedSetsChanged(unsigned long mark);
// The elements this thread compared with one sought among a set's
// elements (an array's element by its index, KX_Set::Position): a few for
// each look-up, at the array's hint, by the set's index or by bisection,
// however many elements the set holds.
unsigned long SetElementsCompared();
// The count itself, which the runtime's look-ups add to.
extern thread_local unsigned long t_setElementsCompared;
// The names of the properties a variable or parameter may have (SPEC,
// LOWER, UPPER, VALUE ...), for the nearest to one mistyped.
const std::vector<const char*>& PropertyNames();
}  // namespace kvt

// The object as a variable or parameter, a variable or a real variable, or
// null: what a cast by its class gives (TypeCast), read from the kind the
// classes' constructors record (KX_Containable::IsVarParam ...). No class
// derives from two of the runtime's object classes, so the object records
// its kind where the pointer given points.
inline KX_VarParam* AsVarParam(KX_Containable* object) {
  return object && object->IsVarParam() ? static_cast<KX_VarParam*>(object) : nullptr;
}
inline KX_Variable* AsVariable(KX_Containable* object) {
  return object && object->IsVariable() ? static_cast<KX_Variable*>(object) : nullptr;
}
inline KX_REALVARIABLE* AsRealVariable(KX_Containable* object) {
  return object && object->IsRealVariable() ? static_cast<KX_REALVARIABLE*>(object) : nullptr;
}
