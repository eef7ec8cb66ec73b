// The procedure-call engine. A procedure class KXProc_<name> derives from one
// instance of KX_ProcedureTemplate (itself as the first argument) and adds
// only its routine's and library's names and its three argument tables; the
// template registers and sizes the arguments, makes one equation per output
// element, packs the arguments into the routine's slots, calls the routine,
// and gives residuals and the Jacobian (from the routine's derivatives or by
// forward differences).
//
// Argument positions are numbered from 0, inputs first. Type codes: 2 and 3
// integer (4 bytes), 4 real (8 bytes), 5 text (40 characters); every output
// is real. Arrays are given and stored in column order.
//
// The member definitions live in procedure_template_impl.h: each procedure
// family's source file includes it and builds its instances once; users of a
// procedure class see only this header.
#pragma once
#include "kvtexp.h"

template <class Proc, int NIN, int NOUT, int NDIMS, class L, int LEVEL>
class KX_ProcedureTemplate : public L, public KX_DynamicProcExtensions {
  static_assert(NIN >= 0 && NOUT >= 1 && NDIMS >= 0, "a procedure has inputs, at least one output and sizes >= 0");

 public:
  using CallType = KX_ProcedureType::CallType;

  KX_ProcedureTemplate();
  KX_ProcedureTemplate(const KX_ProcedureTemplate& other);
  KX_ProcedureTemplate& operator=(const KX_ProcedureTemplate& other);
  ~KX_ProcedureTemplate() override;

  static constexpr int InputArgs() { return NIN; }
  static constexpr int OutputArgs() { return NOUT; }
  static constexpr int TotalArgs() { return NIN + NOUT; }
  static constexpr int DimensionArgs() { return NDIMS; }
  static constexpr int CompatibilityLevel() { return LEVEL; }

  // The object as its procedure class.
  Proc* P() { return static_cast<Proc*>(this); }

  // ---- registration (one call per position, in position order)
  void Argument() override;
  void Argument(KX_VarParam& variable) override;
  void Argument(double value) override;
  void Argument(KX_IntegerSetIter& element) override;
  void Argument(int value) override;
  void Argument(KX_StringSetIter& element) override;
  void Argument(const char* text) override;
  void LastArgument() override;
  void SetDimensionSize(int size) override;
  void Element(KX_VarParam& variable) override;

  // ---- equations
  int NZAndEqnContribution(KX_StructureTypeEx* owner, int group, int& count) override;
  int NZAndEqnContribution(KX_ModelTypeEx* owner, int group, int& count) override;
  void CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count,
                                  KX_StructureTypeEx* owner, const char* label, int equationFlag) override;
  void CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count, KX_ModelTypeEx* owner,
                                  const char* label, int equationFlag) override;

  // ---- evaluation
  int Residuals(double* values, int& index) override;
  int Jacobian(double* values, int& index) override;
  // The one place the routine is called; 0 or the runtime's verdict on
  // success, a negative code on failure.
  int CallFn(CallType type, bool flag);

  // ---- positions and their constants
  void SetArg(bool byReference);
  void SetOffset(int slot);
  // A position's first slot counted from 0 (GetOffsets: in the routine's
  // index base, from that position on).
  int GetOffset(int position) const;
  const int* GetOffsets(int position) const;
  bool ByReference(int position) const;
  int GetIntegerArg(int position) const;
  double GetRealArg(int position) const;
  const char* GetStringArg(int position) const;

  // ---- packing and write-back
  void PackInputVars();
  void PackOutputVars();
  bool PackVal(int value);
  bool PackVal(double value);
  bool PackVal(const char* text);
  bool PackVarInteger();
  bool PackVarReal();
  bool PackVarString();
  void UnpackInputVars();
  void InitializeCStrings();

  // ---- read access for the host's reports and tests
  const int* DimensionSizes() const { return dimensionSizes; }
  int InputDimensionCount() const { return inputDimensionCount; }
  int SlotCursor() const { return slotCursor; }
  bool SizingPass() const { return sizingPass; }
  bool FreshCall() const { return freshCall; }
  int CurrentArgument() const { return currentArgument; }
  // True once both argument passes are in and agree: the object can call.
  bool ArgumentsReady() const { return listReady; }

 protected:
  int elementCount;
  int dimensionsLeft;
  int dimensionCursor;
  int inputDimensionCount;
  int dimensionSizes[NDIMS + 1];
  int currentArgument;
  int slotCursor;
  int argumentOffsets[NIN + NOUT];
  double* savedOutputs;
  bool sizingPass;
  bool byReferenceFlags[NIN + NOUT];
  ConstProcValue constantArguments[NIN + 1];
  bool freshCall;

 private:
  // The registration checks: a list that would write outside the object's
  // tables is refused (the object then makes no equations and calls nothing).
  int elementsLeft;                  // elements the current position still takes
  int positionElements[NIN + NOUT];  // elements of each position (0 for a constant)
  bool listReady;

  void CopyFields(const KX_ProcedureTemplate& other);
  bool Usable() const { return this->FaultCode() == 0; }
  void Refuse(const std::string& why) { this->RegistrationFault(why); }
  template <class T>
  void Constant(T value, const char* form);
  bool PositionComplete() const { return dimensionsLeft == 0 && elementsLeft == 0; }
  bool ListComplete(std::string& why) const;
  bool SecondPassAgrees(std::string& why) const;
  int Contribution(KX_ModelType* owner, int group, int& count);
  void CreateEquations(KX_ModelType* owner, int group, int equationId, int*& rows, int*& cols, int& count,
                       const char* label, int equationFlag);
  // Elements of input position i from the sizes at dimensionCursor on (which
  // it passes); 1 for a scalar.
  long TakeElements(int position);
  unsigned char* SlotBytes(int slot) { return reinterpret_cast<unsigned char*>(this->workspace + slot); }
  void FillUnitRows(double* values, int& index) const;
  int FiniteDifferences(double* values, int& index, int result);
};

// ---- declaring and defining procedure classes

#define KX_PROCEDURE_UNPAREN(...) __VA_ARGS__

// Opens the declaration of a procedure class; close it with "};". Its
// template instance is built once, in the class's source file.
#define KX_PROCEDURE_CLASS(Class, NIN, NOUT, NDIMS, Base, Level)                                 \
  class Class;                                                                                   \
  extern template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;             \
  class Class : public KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level> {             \
   public:                                                                                       \
    using ProcedureTemplate = KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;       \
    Class(bool countOnly, int modeValue);                                                        \
    KX_PROCEDURE_MEMBERS(Class)

// A procedure class that takes the calling model's component list: it has no
// constructor without the list, and brackets every routine call with it.
#define KX_PROCEDURE_CLASS_WITH_LIST(Class, NIN, NOUT, NDIMS, Base, Level)                       \
  class Class;                                                                                   \
  extern template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;             \
  class Class : public KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level> {             \
   public:                                                                                       \
    using ProcedureTemplate = KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;       \
    Class(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list);                           \
    KX_COMPONENTLISTNAME* ComponentListName() const override { return componentList; }          \
    KX_COMPONENTLISTNAME* componentList;                                                         \
    KX_PROCEDURE_MEMBERS(Class)

#define KX_PROCEDURE_MEMBERS(Class)                      \
  static constexpr const char* kClassName = #Class;      \
  Class(const Class& other);                             \
  Class& operator=(const Class& other);                  \
  ~Class() override;                                     \
  static unsigned char Type(int position);               \
  static unsigned char Dimensions(int position);         \
  static bool IsVariableInput(int position);             \
  const char* ProcedureName() const override;            \
  const char* DLLName() const override;

// The routine returns its own derivatives (call type 4); the runtime keeps
// them, negated, as the Jacobian.
#define KX_PROCEDURE_RETURNS_DERIVATIVES                          \
  static bool ReturnsDerivatives() { return true; }               \
  void CreateDerivatives() { this->HandleDerivatives(false); }    \
  void NegateDerivatives() { this->HandleDerivatives(true); }

// The routine is called at every evaluation, changed inputs or not.
#define KX_PROCEDURE_ALWAYS_CALL \
  static bool AlwaysCall() { return true; }

// The routine is also called before (after) the solution.
#define KX_PROCEDURE_PRECALL \
  int Precall(bool flag) override { return this->CallFn(KX_ProcedureType::CallPrecall, flag); }
#define KX_PROCEDURE_POSTCALL \
  int Postcall(bool flag) override { return this->CallFn(KX_ProcedureType::CallPostcall, flag); }

// The mode value the class's call sites pass to the constructor.
#define KX_PROCEDURE_MODE(value) static constexpr int kModeValue = value;

namespace kx {
// Compile-time checks of a class's argument tables.
template <std::size_t N>
constexpr bool ValidTypeTable(const unsigned char (&types)[N], int inputs) {
  for (std::size_t i = 0; i < N; ++i) {
    bool known = types[i] == 2 || types[i] == 3 || types[i] == 4 || types[i] == 5;
    if (!known || (static_cast<int>(i) >= inputs && types[i] != 4)) return false;
  }
  return true;
}
template <std::size_t N>
constexpr int DimensionTotal(const unsigned char (&dims)[N]) {
  int total = 0;
  for (std::size_t i = 0; i < N; ++i) total += dims[i];
  return total;
}
}  // namespace kx

// The three argument tables (function-local statics), the names, and the
// members every class shares. Tables are given in parentheses: types
// (2, 3 integer, 4 real, 5 text; outputs real), dimension counts, and one
// flag per input (true: the routine's value may be written back).
#define KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)                                  \
  Class::~Class() = default;                                                                                 \
  const char* Class::ProcedureName() const { return Routine; }                                               \
  const char* Class::DLLName() const { return Library; }                                                     \
  unsigned char Class::Type(int position) {                                                                  \
    static constexpr unsigned char iTypes[] = {KX_PROCEDURE_UNPAREN Types};                                  \
    static_assert(sizeof(iTypes) == Class::TotalArgs(), #Class ": one type per argument position");          \
    static_assert(kx::ValidTypeTable(iTypes, Class::InputArgs()), #Class ": type codes 2 to 5, outputs 4"); \
    return position >= 0 && position < Class::TotalArgs() ? iTypes[position] : 0;                            \
  }                                                                                                          \
  unsigned char Class::Dimensions(int position) {                                                            \
    static constexpr unsigned char nDims[] = {KX_PROCEDURE_UNPAREN Dims};                                    \
    static_assert(sizeof(nDims) == Class::TotalArgs(), #Class ": one dimension count per position");         \
    static_assert(kx::DimensionTotal(nDims) == Class::DimensionArgs(), #Class ": dimension counts != NDIMS"); \
    return position >= 0 && position < Class::TotalArgs() ? nDims[position] : 0;                             \
  }                                                                                                          \
  bool Class::IsVariableInput(int position) {                                                                \
    static constexpr bool bIsVar[] = {KX_PROCEDURE_UNPAREN Variable};                                        \
    static_assert(sizeof(bIsVar) == Class::InputArgs(), #Class ": one variable-input flag per input");       \
    return position >= 0 && position < Class::InputArgs() ? bIsVar[position] : false;                        \
  }

// Defines a procedure class declared with KX_PROCEDURE_CLASS, and builds its
// template instance.
#define KX_PROCEDURE_DEFINE(Class, NIN, NOUT, NDIMS, Base, Level, Routine, Library, Types, Dims, Variable) \
  template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;                              \
  Class::Class(bool countOnly, int modeValue) { this->SetMode(countOnly, modeValue); }                    \
  Class::Class(const Class& other) : ProcedureTemplate(other) {}                                          \
  Class& Class::operator=(const Class& other) {                                                           \
    ProcedureTemplate::operator=(other);                                                                  \
    return *this;                                                                                         \
  }                                                                                                       \
  KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)

// The same for a class declared with KX_PROCEDURE_CLASS_WITH_LIST: the list
// is kept (not owned) before the mode is set, and copied with the object.
#define KX_PROCEDURE_DEFINE_WITH_LIST(Class, NIN, NOUT, NDIMS, Base, Level, Routine, Library, Types, Dims,  \
                                      Variable)                                                             \
  template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;                                \
  Class::Class(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list) : componentList(list) {           \
    this->SetMode(countOnly, modeValue);                                                                    \
  }                                                                                                         \
  Class::Class(const Class& other) : ProcedureTemplate(other), componentList(other.componentList) {}        \
  Class& Class::operator=(const Class& other) {                                                             \
    ProcedureTemplate::operator=(other);                                                                    \
    componentList = other.componentList;                                                                    \
    return *this;                                                                                           \
  }                                                                                                         \
  KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)
