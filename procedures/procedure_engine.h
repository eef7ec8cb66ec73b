// The engine every procedure class runs on: registration and sizing of the
// arguments, the equations, packing, the routine call, residuals and the
// Jacobian. It reads a class's counts and argument tables from the class's
// shape, and keeps its per-position tables in storage the class's template
// instance provides (procedures/procedure_template.h). Its code is compiled
// once per runtime base, in procedures/procedure_engine.cpp.
#pragma once
#include <string>

#include "kvtexp.h"

// What the engine needs of a procedure class: its counts, its three argument
// tables and its answers to the runtime.
struct KX_ProcedureShape {
  int inputs;
  int outputs;
  int sizes;  // sizes of all array positions together
  int level;  // compatibility level of the routine's library
  unsigned char (*type)(int position);
  unsigned char (*dimensions)(int position);
  bool (*isVariableInput)(int position);
  bool (*postsetInputs)();
  bool returnsDerivatives;
  bool alwaysCall;
};

template <class L>
class KX_ProcedureEngine : public L, public KX_DynamicProcExtensions {
 public:
  using CallType = KX_ProcedureType::CallType;

  ~KX_ProcedureEngine() override;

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
  bool InputPositionVariables(int position, int& first, int& count) const override;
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
  // True once both argument passes are in and agree: the object can call.
  bool ArgumentsReady() const { return listReady; }

 protected:
  // The per-position tables, held by the class's template instance: sizes
  // (sizes + 1), offsets, by-reference flags and element counts (inputs +
  // outputs), constants (inputs + 1).
  struct Tables {
    int* dimensionSizes;
    int* argumentOffsets;
    bool* byReferenceFlags;
    ConstProcValue* constantArguments;
    int* positionElements;
  };

  // The class attaches its tables once the engine is built (AttachTables);
  // a copy attaches its own and then copies the fields into them
  // (CopyFields).
  explicit KX_ProcedureEngine(const KX_ProcedureShape& shape);
  KX_ProcedureEngine(const KX_ProcedureEngine& other);
  KX_ProcedureEngine& operator=(const KX_ProcedureEngine& other);
  void AttachTables(const Tables& tables);
  void CopyFields(const KX_ProcedureEngine& other);

  const KX_ProcedureShape& shape;
  int elementCount;
  int dimensionsLeft;
  int dimensionCursor;
  int inputDimensionCount;
  int* dimensionSizes;
  int currentArgument;
  int slotCursor;
  int* argumentOffsets;
  double* savedOutputs;
  bool sizingPass;
  bool* byReferenceFlags;
  ConstProcValue* constantArguments;
  bool freshCall;

 private:
  // The registration checks: a list that would write outside the object's
  // tables is refused (the object then makes no equations and calls nothing).
  int elementsLeft;       // elements the current position still takes
  int* positionElements;  // elements of each position (0 for a constant)
  bool listReady;

  int Positions() const { return shape.inputs + shape.outputs; }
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

  // The finite-difference sweep's map of the input places: where each
  // variable of the list is packed, and which of a variable's places is
  // perturbed (FiniteDifferences).
  struct SweepPlaces;
  // CallFn, packing every input (no sweep) or only the places a sweep's
  // perturbed call has changed.
  int Call(CallType type, bool flag, const SweepPlaces* sweep);
  // PackInputVars, noting where each position's variables and sizes start
  // (2 entries a position and 2 past the last) when `starts` is given.
  void PackInputs(int* starts);
  void PackPlace(const int* starts, int place);
  // Bytes from a C string array's block to its first text field.
  std::size_t TextFieldsOffset(long elements) const;
  // The first text field of an input string array, its sizes read from
  // dimensionCursor on.
  char* TextFields(int position);
};

// The two runtime bases' engines are built once, in procedure_engine.cpp.
extern template class KX_ProcedureEngine<KX_ProcedureType_F>;
extern template class KX_ProcedureEngine<KX_ProcedureType_C>;
