// Procedure calls of the runtime: the base of every procedure object (its
// argument slots, variables, derivative storage and account of its calls),
// the registration interface through which models give the arguments, the
// equations a procedure object makes, and the registry of procedure
// libraries from which routines are resolved by library and entry name.
//
// The registry holds routines that were registered in this process (the
// stand-in's own routines, and those of tests or the inspector): no code is
// ever loaded from a file.
#pragma once
#include <string>
#include <vector>

#include "kvt_components.h"
#include "kvt_model.h"

// The interface of every procedure routine: 14 arguments, each by address.
typedef void (*KX_ProcedureRoutine)(double* inputs, int* inputSizes, double* outputs, int* outputSizes, int* offsets,
                                    int* outputOffsets, int* failure, int* control, double* realWork,
                                    int* realWorkLength, double* derivatives, int* outputElements, int* inputValues,
                                    int* callType);

// A routine of a procedure library as GetProcedureAddress resolves it.
struct DLLFunction {
  KX_ProcedureRoutine routine = nullptr;
  long registryVersion = -1;  // state of the registry the routine was found in
};

// Tells a procedure which variables the runtime's current update moves, and
// hears of the values a procedure writes back.
class KX_UpdateController {
 public:
  virtual ~KX_UpdateController();
  // False: the current update leaves the variable alone (its Jacobian column
  // is zero).
  virtual bool IsUpdated(const KX_VarParam& variable) = 0;
  virtual void VariableChanged(KX_VarParam& variable, bool flag) = 0;
};

namespace kvt {

// Failure codes of procedure calls; every one is negative.
enum ProcedureFailure {
  kProcRoutineFailed = -1,        // the routine reported failure in its flag
  kProcBadOutput = -2,            // an output or derivative that is not a finite number
  kProcLibraryNotAvailable = -3,  // library absent, or below the compatibility level asked for
  kProcEntryNotFound = -4,        // the library has no such routine
  kProcNoStorage = -5,            // storage for slots, variables or derivatives not available
  kProcZeroStep = -6,             // a finite-difference step that cannot move its variable
  kProcBadArguments = -7,         // the argument list was refused, or the object is not ready
};

// ---- the registry of procedure libraries
// Library names compare ignoring case (they name files of the platform), entry
// names exactly. A library exists once one of its routines is registered.
void RegisterRoutine(const char* library, const char* entry, KX_ProcedureRoutine routine);
bool UnregisterRoutine(const char* library, const char* entry);
KX_ProcedureRoutine FindRoutine(const char* library, const char* entry);
// The highest compatibility level a library offers (2 unless set); -1 when
// the library has no routine.
void SetLibraryLevel(const char* library, int level);
int LibraryLevel(const char* library);

// The procedure libraries installed with the host: every new session's
// registry starts with their routines. A family of routines installs itself
// once, when the host is loaded, as a list of entries; an entry a family
// knows of but has no routine for may carry the reason, which the "no
// routine" diagnostic then gives.
struct InstalledRoutine {
  const char* library;
  const char* entry;
  KX_ProcedureRoutine routine;
  // The compatibility level the routine's library offers at least (0: the
  // registry's default).
  int level = 0;
};
struct AbsentRoutine {
  const char* entry;
  const char* reason;
};
void InstallRoutines(const std::vector<InstalledRoutine>& (*family)());
void InstallAbsentRoutines(const std::vector<AbsentRoutine>& (*family)());
// Why no installed family has a routine for an entry, or null when none says.
const char* AbsentRoutineReason(const char* entry);

// A routine of this process that sets its failure flag says why in words
// here before it returns; the check of the call's flag names that reason in
// its report and forgets it ("" forgets it at once). A failure without a
// reason (a routine that gives none) is reported by its flag.
void SayWhyRoutineFails(const std::string& why);
// A routine of this process that succeeds but did to its result what its
// caller should hear of (a value held at a bound) says so here before it
// returns; the check of the call reports it as a diagnostic of the
// procedure where it would report the call's failure (not for a call made
// without its report, such as a finite-difference step), and forgets it.
void SayWhatRoutineDid(const std::string& what);

// Registers a routine for the life of the object and restores what stood
// before (tests).
class ScopedRoutine {
 public:
  ScopedRoutine(const char* library, const char* entry, KX_ProcedureRoutine routine);
  ~ScopedRoutine();
  ScopedRoutine(const ScopedRoutine&) = delete;
  ScopedRoutine& operator=(const ScopedRoutine&) = delete;

 private:
  std::string m_library, m_entry;
  KX_ProcedureRoutine m_previous;
};

// ---- the runtime's answers during a solution
// Write changed inputs back after a values call (PostsetInputs); hand the
// routine the current outputs before a call (PresetOutputs); the update
// controller (null: none). ResetSession restores the defaults: no, no, none.
void SetPostsetInputs(bool on);
void SetPresetOutputs(bool on);
void SetUpdateController(KX_UpdateController* controller);
void ResetProcedureSettings();

}  // namespace kvt

// Bounds of a variable or parameter as the finite differences respect them
// (the widest real range when the member has none).
double KX_LOWERValue(KX_VarParam& variable);
double KX_UPPERValue(KX_VarParam& variable);

// A constant argument of a procedure: an integer, a real or a text (texts
// reach routines as 40-character fields, so longer ones are cut there).
class ConstProcValue {
 public:
  ConstProcValue();
  ConstProcValue& operator=(int value);
  ConstProcValue& operator=(double value);
  ConstProcValue& operator=(const char* text);
  int Integer() const;
  double Real() const;
  const char* String() const { return m_text; }

 private:
  enum Kind : unsigned char { None, IntegerKind, RealKind, TextKind };
  Kind m_kind;
  int m_integer;
  double m_real;
  char m_text[41];
};

// Base of every procedure object: reference counted (it starts with one
// reference), it owns the routine's argument slots (the workspace), the list
// of argument variables and the derivative storage, and keeps the runtime's
// account of the routine's calls.
class KX_ProcedureType : public KX_PtrVectorObject {
 public:
  enum CallType { CallValues = 0, CallPrecall = 1, CallPostcall = 2, CallJacobian = 3, CallDerivatives = 4 };

  KX_ProcedureType();
  KX_ProcedureType(const KX_ProcedureType& other);
  KX_ProcedureType& operator=(const KX_ProcedureType& other);
  ~KX_ProcedureType() override;

  // ---- the procedure table
  virtual const char* Name() const;
  virtual const char* ProcedureName() const = 0;
  virtual const char* DLLName() const = 0;
  virtual KX_COMPONENTLISTNAME* ComponentListName() const { return nullptr; }
  virtual int Jacobian(double* values, int& index) = 0;
  virtual int Residuals(double* values, int& index) = 0;
  virtual int Precall(bool) { return 0; }
  virtual int Postcall(bool) { return 0; }
  // The variable of output element k (from 0); null outside the outputs.
  virtual KX_VarParam* OutputVar(int k) const;

  // ---- answers a procedure class may give itself (same names in the class)
  static bool ReturnsDerivatives() { return false; }
  static bool AlwaysCall() { return false; }
  static void CreateDerivatives() {}
  static void NegateDerivatives() {}
  static bool PostsetInputs();
  bool PresetOutputs() const;

  // ---- services of the runtime
  void SetMode(bool countOnly, int modeValue);
  bool CountOnly() const { return m_countOnly; }
  int ModeValue() const { return m_modeValue; }
  virtual bool IsFortran() const { return false; }
  virtual int LanguageBaseIndex() const { return 0; }
  // Bytes of one element of a type code: 4 for integers (2, 3), 8 for reals
  // (4), 40 for texts (5); 0 for any other code.
  static int TypeSize(int typeCode);
  // The runtime's account of its last call: true when the last call made was
  // of this type and succeeded; -1 asks whether there is no such call (none
  // made yet, or the last one failed).
  bool LastCall(int type) const;
  int EnsureCompatibleDLLLoaded(int level);
  KX_ProcedureRoutine GetProcedureAddress(DLLFunction* function);
  // Judges a routine call: 0 when the flag is 0 and every output (and, for a
  // call with derivatives, every derivative of a solver variable) is finite;
  // else a negative code, reported as a diagnostic when `report` is true.
  int CheckIFailAndOutputs(int failure, int type, bool report);
  // false: sets up the derivative storage; true: copies the routine's
  // derivatives, negated, into the derivative cache.
  void HandleDerivatives(bool takeOver);
  // Store values in the workspace and raise callNeeded on a change; the
  // array forms take their elements' variables from variableCursor on.
  bool PackStr(char* field, const char* text);
  bool PackStringArray(char* block, int sizes, const int* size);
  bool PackRealArray(double* block, int sizes, const int* size);
  bool PackIntegerArray(int* block, int sizes, const int* size);
  KX_UpdateController* UpdateController() const;

  // ---- read by the host's evaluator, its reports and tests
  int OutputCount() const { return outputCount; }
  int InputElementCount() const { return inputElementCount; }
  int OutputElementCount() const { return outputElementCount; }
  int InputVariableCount() const { return inputVariableCount; }
  int FreeInputCount() const { return freeInputCount; }
  // Input value j (constants and elements in registration order): its
  // variable's place in the variable list (-1 for a constant), and whether it
  // takes a pattern entry and a Jacobian column (fixed when it was sized).
  int InputValueVariable(int j) const;
  bool InputValueIsFree(int j) const;
  KX_VarParam* InputVariable(int k) const;
  // The member the call gave input position `position` (from 0): a variable
  // given alone by its name, the elements of one array by the array's; ""
  // for a constant, for elements of more than one member, or where the
  // object does not know its positions.
  std::string InputMember(int position) const;
  // A routine's words with the member of each input it names ("input N", N
  // its input position from 1) beside it: "(input 8)" becomes "(input 8,
  // B1.VOLFLOWTABE)", "input 1 is" becomes "input 1 (B1.T) is".
  std::string WithInputMembers(const std::string& text) const;
  // The pattern of equation `element` (from 0): its output variable, then
  // the solver-variable inputs.
  void PatternVariables(int element, std::vector<KX_VarParam*>& out) const;
  // Readable form of equation `element`: "B1.BETA - Ostrel.RQ55IF_spdivi[1](B1.LF1, B1.LF)".
  std::string DescribeEquation(int element, const std::string& outputLabel) const;
  const double* Workspace() const { return workspace; }
  int SlotCount() const { return m_totalSlots; }
  int FirstOutputSlot() const { return m_firstOutputSlot; }
  const double* DerivativeCache() const { return derivativeCache; }
  // Row k (from 0) of the Jacobian block at the inputs' present values. The
  // block is made once for a point and kept while every input variable keeps
  // the object, value and text it had when the block was made: the rows of
  // one point, asked for one at a time, cost one block between them, as
  // Jacobian itself would give the same block again there. False, with no
  // row, when the block cannot be had.
  bool JacobianRow(int k, std::vector<double>& row);
  // After a residual's call: notes the point where the call gave its
  // derivatives with its values, so that JacobianRow takes them from the
  // cache there rather than asking the routine for them again.
  void NoteDerivativesPoint();
  // 0, or the negative code of the fault that makes the object unusable.
  int FaultCode() const { return m_fault; }
  bool Finalized() const { return m_finalized; }

 protected:
  // Sets up the workspace and the variable list for the counts of the sizing
  // pass; false (and the object unusable) when storage is not available.
  bool FinalizeConstruction(int firstOutputSlot, int totalSlots);
  // Records input value inputElementCount of the sizing pass.
  void RecordInputValue(int variable, bool free, const char* constantText);
  // Room for `count` input values, before the sizing pass records them.
  void ReserveInputValues(int count) { m_inputValues.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
  // Places variable v in the variable list; false (a registration fault) when
  // the place lies outside what the sizing pass counted.
  bool StoreInputVariable(int k, KX_VarParam& v);
  bool StoreOutputVariable(int k, KX_VarParam& v);
  // What the sizing pass counted: input variables, output elements, input values.
  int SizedInputVariables() const { return m_inputCapacity; }
  int SizedOutputElements() const { return m_outputCapacity; }
  int SizedInputValues() const { return static_cast<int>(m_inputValues.size()); }
  // Reports a failure of this procedure as a diagnostic.
  void ReportFailure(const std::string& what) const;
  // The variables the call gave input position `position` (from 0): places
  // first .. first + count - 1 of the variable list; false where the object
  // does not know its positions. A constant gives none.
  virtual bool InputPositionVariables(int position, int& first, int& count) const;
  // Marks the object unusable with a clear message; the first fault stands.
  void RegistrationFault(const std::string& what);
  void StorageFault(const std::string& what);
  // Writes one value back into a variable, as the routine left it.
  void WriteBack(KX_VarParam& variable, double value, KX_Value& cell);
  void WriteBack(KX_VarParam& variable, const char* text, KX_Value& cell);
  // The derivative cache, allocated (zero-filled) when absent; null when
  // storage is not available.
  double* EnsureDerivativeCache();
  void ForgetLastCall() {
    m_lastCall = -1;
    ForgetCachePoint();
  }

  // ---- state the engine reads and writes
  double* workspace = nullptr;
  double* derivativeCache = nullptr;
  double* derivativeArray = nullptr;
  int derivativeLength = 0;
  std::vector<double> realWork;
  int realWorkLength = 0;
  DLLFunction dllFunction;
  int routineControl = 0;
  int freeInputCount = 0;
  int inputVariableCount = 0;
  int outputCount = 0;
  int inputElementCount = 0;
  int outputElementCount = 0;
  KX_VarParam** variableList = nullptr;
  KX_VarParam** variableCursor = nullptr;
  bool callNeeded = false;

 private:
  struct InputValue {
    int variable;
    bool free;
    std::string constant;
  };
  void ReleaseBuffers();
  bool CopyBuffers(const KX_ProcedureType& other);
  // The input variables, their values and their texts, one after another.
  struct InputPoint {
    std::vector<const KX_VarParam*> variables;
    std::vector<double> values;
    std::string texts;
    bool operator==(const InputPoint& other) const;
  };
  void ReadInputPoint(InputPoint& point) const;
  // True when the inputs stand at the point now (each read once, up to the
  // first that differs).
  bool InputsAt(const InputPoint& point) const;
  // The derivative cache as the block of rows Jacobian gives from it.
  void RowsFromCache();
  void ForgetCachePoint() { m_cacheCalls = -1; }
  std::string RoutineText() const;

  bool m_countOnly = false;
  int m_modeValue = 0;
  bool m_finalized = false;
  int m_firstOutputSlot = 0;
  int m_totalSlots = 0;
  int m_inputCapacity = 0;   // input variables counted by the sizing pass
  int m_outputCapacity = 0;  // output elements counted by the sizing pass
  int m_cacheLength = 0;     // entries of the derivative cache
  int m_lastCall = -1;
  int m_fault = 0;
  std::vector<InputValue> m_inputValues;
  // The block JacobianRow keeps (empty: none) and the point it was made at.
  std::vector<double> m_rowsBlock;
  InputPoint m_rowsAt;
  // The routine's calls so far; the point the derivative cache was last
  // seen to hold derivatives at (after a call that gave values and
  // derivatives together), and the count of calls then (-1: none). While
  // no call has been made since, the cache holds the derivatives at that
  // point.
  long long m_calls = 0;
  long long m_cacheCalls = -1;
  InputPoint m_cacheAt;
  // The count of calls when the routine's values were last written back
  // into its inputs: the inputs read after that call are not the ones it
  // computed its derivatives from.
  long long m_wroteBackCall = -1;
};

// Procedures whose routines follow the Fortran convention: fixed-length
// texts and offsets counted from 1.
class KX_ProcedureType_F : public KX_ProcedureType {
 public:
  bool IsFortran() const override { return true; }
  int LanguageBaseIndex() const override { return 1; }
};

// Procedures of the system library, whose routines follow the C convention:
// texts reached through a table of addresses, offsets counted from 0.
class KX_ProcedureType_C : public KX_ProcedureType {
 public:
  bool IsFortran() const override { return false; }
  int LanguageBaseIndex() const override { return 0; }
};

// The registration interface of a procedure object.
class KX_DynamicProcExtensions {
 public:
  virtual ~KX_DynamicProcExtensions();
  virtual void Argument() = 0;
  virtual void Argument(KX_VarParam& variable) = 0;
  virtual void Argument(double value) = 0;
  virtual void Argument(KX_IntegerSetIter& element) = 0;
  virtual void Argument(int value) = 0;
  virtual void Argument(KX_StringSetIter& element) = 0;
  virtual void Argument(const char* text) = 0;
  virtual void LastArgument() = 0;
  virtual int NZAndEqnContribution(KX_StructureTypeEx* owner, int group, int& count) = 0;
  virtual int NZAndEqnContribution(KX_ModelTypeEx* owner, int group, int& count) = 0;
  virtual void CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count,
                                          KX_StructureTypeEx* owner, const char* label, int equationFlag) = 0;
  virtual void CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count,
                                          KX_ModelTypeEx* owner, const char* label, int equationFlag) = 0;
  virtual void SetDimensionSize(int size) = 0;
  virtual void Element(KX_VarParam& variable) = 0;

 protected:
  KX_DynamicProcExtensions() = default;
  KX_DynamicProcExtensions(const KX_DynamicProcExtensions&) = default;
  KX_DynamicProcExtensions& operator=(const KX_DynamicProcExtensions&) = default;
};

// One equation of a procedure call: output element `element` (from 1) equals
// the routine's value. It holds a reference to its procedure.
class KX_ProcedureEquationType : public KX_EquationType {
 public:
  KX_ProcedureEquationType(KX_ProcedureType* procedure, int element, int equationId, KX_ModelType* owner,
                           const char* label, int count, int equationFlag, const char* outputLabel);
  ~KX_ProcedureEquationType() override;
  KX_ProcedureEquationType(const KX_ProcedureEquationType&) = delete;
  KX_ProcedureEquationType& operator=(const KX_ProcedureEquationType&) = delete;

  bool EquationResidual(double& residual) override;
  std::string Describe() const override;
  void EquationVariables(std::vector<KX_VarParam*>& out) const override;
  bool EquationDerivatives(std::vector<double>& row) override;

  KX_ProcedureType* Procedure() const { return m_procedure; }
  int Element() const { return m_element; }
  int EquationId() const { return m_equationId; }
  KX_ModelType* Owner() const { return m_owner; }
  const std::string& Label() const { return m_label; }
  int Count() const { return m_count; }
  int EquationFlag() const { return m_flag; }
  const std::string& OutputLabel() const { return m_outputLabel; }

 private:
  KX_ProcedureType* m_procedure;
  int m_element;
  int m_equationId;
  KX_ModelType* m_owner;
  std::string m_label;
  int m_count;
  int m_flag;
  std::string m_outputLabel;
};
