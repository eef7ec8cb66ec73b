// The procedure-call engine. A procedure class KXProc_<name> derives from one
// instance of KX_ProcedureTemplate (itself as the first argument) and adds
// only its routine's and library's names and its three argument tables; the
// engine registers and sizes the arguments, makes one equation per output
// element, packs the arguments into the routine's slots, calls the routine,
// and gives residuals and the Jacobian (from the routine's derivatives or by
// forward differences).
//
// Argument positions are numbered from 0, inputs first. Type codes: 2 and 3
// integer (4 bytes), 4 real (8 bytes), 5 text (40 characters); every output
// is real. Arrays are given and stored in column order.
//
// The engine's code (procedures/procedure_engine.h) is compiled once for each
// runtime base; a class's template instance adds only its tables' storage and
// its shape (counts and argument tables), so the hundred procedure classes do
// not each compile the engine again.
#pragma once
#include "procedures/procedure_engine.h"

template <class Proc, int NIN, int NOUT, int NDIMS, class L, int LEVEL>
class KX_ProcedureTemplate : public KX_ProcedureEngine<L> {
  static_assert(NIN >= 0 && NOUT >= 1 && NDIMS >= 0, "a procedure has inputs, at least one output and sizes >= 0");
  using Engine = KX_ProcedureEngine<L>;

 public:
  // The tables are handed to the engine once it is built (a member function
  // may not be called on the object before its bases are).
  KX_ProcedureTemplate() : Engine(Shape()) { this->AttachTables(Tables()); }
  KX_ProcedureTemplate(const KX_ProcedureTemplate& other) : Engine(other) {
    this->AttachTables(Tables());
    this->CopyFields(other);
  }
  KX_ProcedureTemplate& operator=(const KX_ProcedureTemplate& other) {
    Engine::operator=(other);
    return *this;
  }
  ~KX_ProcedureTemplate() override = default;

  static constexpr int InputArgs() { return NIN; }
  static constexpr int OutputArgs() { return NOUT; }
  static constexpr int TotalArgs() { return NIN + NOUT; }
  static constexpr int DimensionArgs() { return NDIMS; }
  static constexpr int CompatibilityLevel() { return LEVEL; }

  // The object as its procedure class.
  Proc* P() { return static_cast<Proc*>(this); }

 private:
  // The class's counts and answers, read by the engine (Proc is complete
  // where the constructors are instantiated).
  static const KX_ProcedureShape& Shape() {
    static const KX_ProcedureShape shape{NIN,
                                         NOUT,
                                         NDIMS,
                                         LEVEL,
                                         &Proc::Type,
                                         &Proc::Dimensions,
                                         &Proc::IsVariableInput,
                                         &Proc::PostsetInputs,
                                         Proc::ReturnsDerivatives(),
                                         Proc::AlwaysCall()};
    return shape;
  }
  typename Engine::Tables Tables() { return {sizeTable, offsetTable, referenceTable, constantTable, elementTable}; }

  // The engine's per-position tables, sized by the class's counts.
  int sizeTable[NDIMS + 1] = {};
  int offsetTable[NIN + NOUT] = {};
  bool referenceTable[NIN + NOUT] = {};
  ConstProcValue constantTable[NIN + 1];
  int elementTable[NIN + NOUT] = {};
};

// ---- declaring and defining procedure classes

#define KX_PROCEDURE_UNPAREN(...) __VA_ARGS__

// What both forms of a procedure class open with: the template instance
// declared (built once, in the class's source file) and the class opened on
// it.
#define KX_PROCEDURE_CLASS_HEAD(Class, NIN, NOUT, NDIMS, Base, Level)               \
  class Class;                                                                      \
  extern template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>; \
  class Class : public KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level> { \
   public:                                                                          \
    using ProcedureTemplate = KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;

// Opens the declaration of a procedure class; close it with "};". Its
// template instance is built once, in the class's source file.
#define KX_PROCEDURE_CLASS(Class, NIN, NOUT, NDIMS, Base, Level) \
  KX_PROCEDURE_CLASS_HEAD(Class, NIN, NOUT, NDIMS, Base, Level)  \
  Class(bool countOnly, int modeValue);                          \
  KX_PROCEDURE_MEMBERS(Class)

// A procedure class that takes the calling model's component list: it has no
// constructor without the list, and brackets every routine call with it.
#define KX_PROCEDURE_CLASS_WITH_LIST(Class, NIN, NOUT, NDIMS, Base, Level)           \
  KX_PROCEDURE_CLASS_HEAD(Class, NIN, NOUT, NDIMS, Base, Level)                      \
  Class(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list);                  \
  KX_COMPONENTLISTNAME* ComponentListName() const override { return componentList; } \
  KX_COMPONENTLISTNAME* componentList;                                               \
  KX_PROCEDURE_MEMBERS(Class)

#define KX_PROCEDURE_MEMBERS(Class)                 \
  static constexpr const char* kClassName = #Class; \
  Class(const Class& other);                        \
  Class& operator=(const Class& other);             \
  ~Class() override;                                \
  static unsigned char Type(int position);          \
  static unsigned char Dimensions(int position);    \
  static bool IsVariableInput(int position);        \
  const char* ProcedureName() const override;       \
  const char* DLLName() const override;

// The routine returns its own derivatives (call type 4); the runtime keeps
// them, negated, as the Jacobian.
#define KX_PROCEDURE_RETURNS_DERIVATIVES                       \
  static bool ReturnsDerivatives() { return true; }            \
  void CreateDerivatives() { this->HandleDerivatives(false); } \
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
#define KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)                                   \
  Class::~Class() = default;                                                                                  \
  const char* Class::ProcedureName() const { return Routine; }                                                \
  const char* Class::DLLName() const { return Library; }                                                      \
  unsigned char Class::Type(int position) {                                                                   \
    static constexpr unsigned char iTypes[] = {KX_PROCEDURE_UNPAREN Types};                                   \
    static_assert(sizeof(iTypes) == Class::TotalArgs(), #Class ": one type per argument position");           \
    static_assert(kx::ValidTypeTable(iTypes, Class::InputArgs()), #Class ": type codes 2 to 5, outputs 4");   \
    return position >= 0 && position < Class::TotalArgs() ? iTypes[position] : 0;                             \
  }                                                                                                           \
  unsigned char Class::Dimensions(int position) {                                                             \
    static constexpr unsigned char nDims[] = {KX_PROCEDURE_UNPAREN Dims};                                     \
    static_assert(sizeof(nDims) == Class::TotalArgs(), #Class ": one dimension count per position");          \
    static_assert(kx::DimensionTotal(nDims) == Class::DimensionArgs(), #Class ": dimension counts != NDIMS"); \
    return position >= 0 && position < Class::TotalArgs() ? nDims[position] : 0;                              \
  }                                                                                                           \
  bool Class::IsVariableInput(int position) {                                                                 \
    static constexpr bool bIsVar[] = {KX_PROCEDURE_UNPAREN Variable};                                         \
    static_assert(sizeof(bIsVar) == Class::InputArgs(), #Class ": one variable-input flag per input");        \
    return position >= 0 && position < Class::InputArgs() ? bIsVar[position] : false;                         \
  }

// Defines a procedure class declared with KX_PROCEDURE_CLASS, and builds its
// template instance.
#define KX_PROCEDURE_DEFINE(Class, NIN, NOUT, NDIMS, Base, Level, Routine, Library, Types, Dims, Variable) \
  template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;                               \
  Class::Class(bool countOnly, int modeValue) { this->SetMode(countOnly, modeValue); }                     \
  Class::Class(const Class& other) : ProcedureTemplate(other) {}                                           \
  Class& Class::operator=(const Class& other) {                                                            \
    ProcedureTemplate::operator=(other);                                                                   \
    return *this;                                                                                          \
  }                                                                                                        \
  KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)

// The same for a class declared with KX_PROCEDURE_CLASS_WITH_LIST: the list
// is kept (not owned) before the mode is set, and copied with the object.
#define KX_PROCEDURE_DEFINE_WITH_LIST(Class, NIN, NOUT, NDIMS, Base, Level, Routine, Library, Types, Dims, Variable) \
  template class KX_ProcedureTemplate<Class, NIN, NOUT, NDIMS, Base, Level>;                                         \
  Class::Class(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list) : componentList(list) {                    \
    this->SetMode(countOnly, modeValue);                                                                             \
  }                                                                                                                  \
  Class::Class(const Class& other) : ProcedureTemplate(other), componentList(other.componentList) {}                 \
  Class& Class::operator=(const Class& other) {                                                                      \
    ProcedureTemplate::operator=(other);                                                                             \
    componentList = other.componentList;                                                                             \
    return *this;                                                                                                    \
  }                                                                                                                  \
  KX_PROCEDURE_TABLES(Class, Routine, Library, Types, Dims, Variable)
