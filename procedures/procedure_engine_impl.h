// Members of KX_ProcedureEngine. Included by procedure_engine.cpp, which
// builds the engines of the two runtime bases, and by a source that runs
// procedure classes on a runtime base of its own.
#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/held_reference.h"
#include "procedures/procedure_engine.h"

namespace kx {
namespace procedure {
// Forward-difference step: relative 1e-6, at least 1e-6.
constexpr double kRelativeStep = 1e-6;
// The largest derivative the finite differences report.
constexpr double kOverflowBound = 1.79769313486231e308;
// Elements one array position may have, and slots all positions may take.
constexpr long long kMaxElements = 1LL << 24;
constexpr long long kMaxSlots = 1LL << 26;
// The value cell of write-backs and perturbations carries this tag.
constexpr unsigned kRuntimeTag = 0x3E000000u;
// Width of a text field.
constexpr int kTextField = 40;

// Entry of a finite-difference column: minus the output change over the step,
// kept within the overflow bound.
inline double DifferenceEntry(double change, double step) {
  if (std::fabs(step) <= 1.0 && std::fabs(change) > std::fabs(step) * kOverflowBound)
    return (change < 0.0) == (step < 0.0) ? -kOverflowBound : kOverflowBound;
  double entry = -change / step;
  if (!std::isfinite(entry)) return entry > 0.0 ? kOverflowBound : -kOverflowBound;
  return entry;
}
// Whether the solve holds the variable at its value: a variable fixed by its
// specification.
inline bool HeldFixed(const KX_VarParam& x) {
  const auto* variable = dynamic_cast<const KX_Variable*>(&x);
  return variable && variable->Spec() == KX_FIXED;
}
// A value as the reports show values, to ten significant digits.
inline std::string NumberText(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}
}  // namespace procedure
}  // namespace kx

// ---------------------------------------------------------------- construction

template <class L>
KX_ProcedureEngine<L>::KX_ProcedureEngine(const KX_ProcedureShape& classShape)
    : L(),
      KX_DynamicProcExtensions(),
      shape(classShape),
      elementCount(1),
      dimensionsLeft(0),
      dimensionCursor(0),
      inputDimensionCount(0),
      dimensionSizes(nullptr),
      currentArgument(-1),
      slotCursor(0),
      argumentOffsets(nullptr),
      savedOutputs(nullptr),
      sizingPass(true),
      byReferenceFlags(nullptr),
      constantArguments(nullptr),
      freshCall(true),
      elementsLeft(0),
      positionElements(nullptr),
      listReady(false) {}

template <class L>
KX_ProcedureEngine<L>::KX_ProcedureEngine(const KX_ProcedureEngine& other)
    : L(other),
      KX_DynamicProcExtensions(other),
      shape(other.shape),
      dimensionSizes(nullptr),
      argumentOffsets(nullptr),
      savedOutputs(nullptr),
      byReferenceFlags(nullptr),
      constantArguments(nullptr),
      positionElements(nullptr) {}

template <class L>
void KX_ProcedureEngine<L>::AttachTables(const Tables& tables) {
  dimensionSizes = tables.dimensionSizes;
  argumentOffsets = tables.argumentOffsets;
  byReferenceFlags = tables.byReferenceFlags;
  constantArguments = tables.constantArguments;
  positionElements = tables.positionElements;
}

template <class L>
KX_ProcedureEngine<L>& KX_ProcedureEngine<L>::operator=(const KX_ProcedureEngine& other) {
  if (this == &other) return *this;
  L::operator=(other);
  KX_DynamicProcExtensions::operator=(other);
  // The copy keeps no saved outputs of its own: it allocates them when needed.
  MyFree(savedOutputs);
  savedOutputs = nullptr;
  CopyFields(other);
  return *this;
}

template <class L>
KX_ProcedureEngine<L>::~KX_ProcedureEngine() {
  MyFree(savedOutputs);
}

// Both objects are of one class, so their tables have one size.
template <class L>
void KX_ProcedureEngine<L>::CopyFields(const KX_ProcedureEngine& other) {
  elementCount = other.elementCount;
  dimensionsLeft = other.dimensionsLeft;
  dimensionCursor = other.dimensionCursor;
  inputDimensionCount = other.inputDimensionCount;
  for (int k = 0; k <= shape.sizes; ++k) dimensionSizes[k] = other.dimensionSizes[k];
  currentArgument = other.currentArgument;
  slotCursor = other.slotCursor;
  for (int k = 0; k < Positions(); ++k) {
    argumentOffsets[k] = other.argumentOffsets[k];
    byReferenceFlags[k] = other.byReferenceFlags[k];
    positionElements[k] = other.positionElements[k];
  }
  sizingPass = other.sizingPass;
  for (int k = 0; k <= shape.inputs; ++k) constantArguments[k] = other.constantArguments[k];
  freshCall = other.freshCall;
  elementsLeft = other.elementsLeft;
  listReady = other.listReady;
}

// ---------------------------------------------------------------- positions

template <class L>
void KX_ProcedureEngine<L>::SetOffset(int slot) {
  argumentOffsets[currentArgument] = slot + this->LanguageBaseIndex();
}

template <class L>
int KX_ProcedureEngine<L>::GetOffset(int position) const {
  return position >= 0 && position < Positions() ? argumentOffsets[position] - this->LanguageBaseIndex() : 0;
}

template <class L>
const int* KX_ProcedureEngine<L>::GetOffsets(int position) const {
  return position >= 0 && position < Positions() ? argumentOffsets + position : nullptr;
}

template <class L>
bool KX_ProcedureEngine<L>::ByReference(int position) const {
  return position >= 0 && position < Positions() && byReferenceFlags[position];
}

// Input variables are listed position by position; a constant has none.
template <class L>
bool KX_ProcedureEngine<L>::InputPositionVariables(int position, int& first, int& count) const {
  if (!listReady || position < 0 || position >= shape.inputs) return false;
  first = 0;
  for (int p = 0; p < position; ++p)
    if (byReferenceFlags[p]) first += positionElements[p];
  count = byReferenceFlags[position] ? positionElements[position] : 0;
  return true;
}

template <class L>
int KX_ProcedureEngine<L>::GetIntegerArg(int position) const {
  return position >= 0 && position <= shape.inputs ? constantArguments[position].Integer() : 0;
}

template <class L>
double KX_ProcedureEngine<L>::GetRealArg(int position) const {
  return position >= 0 && position <= shape.inputs ? constantArguments[position].Real() : 0.0;
}

template <class L>
const char* KX_ProcedureEngine<L>::GetStringArg(int position) const {
  return position >= 0 && position <= shape.inputs ? constantArguments[position].String() : "";
}

// ---------------------------------------------------------------- registration

template <class L>
void KX_ProcedureEngine<L>::SetArg(bool byReference) {
  if (!Usable()) return;
  if (currentArgument >= 0 && !PositionComplete()) {
    Refuse("argument " + std::to_string(currentArgument + 1) + " was left without all its sizes or elements");
    return;
  }
  if (currentArgument + 1 >= Positions()) {
    Refuse("more than the " + std::to_string(Positions()) + " argument positions of the procedure");
    return;
  }
  ++currentArgument;
  byReferenceFlags[currentArgument] = byReference;
  if (!sizingPass) {
    // The first pass's sizes stand; the position takes the elements it counted.
    dimensionsLeft = 0;
    elementsLeft = byReference ? positionElements[currentArgument] : 0;
    return;
  }
  // Each input position gives at least one value (an array's are more): room
  // for that many is made as the first arrives, not grown one by one.
  if (currentArgument == 0) this->ReserveInputValues(shape.inputs);
  SetOffset(slotCursor);
  dimensionsLeft = shape.dimensions(currentArgument);
  if (currentArgument == shape.inputs) inputDimensionCount = dimensionCursor;
  if (dimensionsLeft == 0) {
    slotCursor += (KX_ProcedureType::TypeSize(shape.type(currentArgument)) + 7) / 8;
    positionElements[currentArgument] = byReference ? 1 : 0;
    elementsLeft = positionElements[currentArgument];
  } else {
    // An array: its block is reserved when its last size arrives.
    elementCount = 1;
    positionElements[currentArgument] = 0;
    elementsLeft = 0;
  }
}

template <class L>
void KX_ProcedureEngine<L>::Argument() {
  SetArg(true);
}

template <class L>
void KX_ProcedureEngine<L>::Argument(KX_VarParam& variable) {
  SetArg(true);
  Element(variable);
}

template <class L>
template <class T>
void KX_ProcedureEngine<L>::Constant(T value, const char* form) {
  if (!Usable()) return;
  const int next = currentArgument + 1;
  if (next >= shape.inputs) {
    Refuse(std::string("a constant ") + form + " given as argument " + std::to_string(next + 1) +
           ", which is not an input");
    return;
  }
  if (shape.dimensions(next) != 0) {
    Refuse(std::string("a constant ") + form + " given as argument " + std::to_string(next + 1) +
           ", which is an array");
    return;
  }
  SetArg(false);
  if (!Usable()) return;
  constantArguments[currentArgument] = value;
  if (sizingPass) this->RecordInputValue(-1, false, constantArguments[currentArgument].String());
  ++this->inputElementCount;
}

template <class L>
void KX_ProcedureEngine<L>::Argument(double value) {
  Constant(value, "real");
}

template <class L>
void KX_ProcedureEngine<L>::Argument(int value) {
  Constant(value, "integer");
}

template <class L>
void KX_ProcedureEngine<L>::Argument(const char* text) {
  Constant(text ? text : "", "text");
}

template <class L>
void KX_ProcedureEngine<L>::Argument(KX_IntegerSetIter& element) {
  Constant(element.Integer(), "integer");
}

template <class L>
void KX_ProcedureEngine<L>::Argument(KX_StringSetIter& element) {
  Constant(element.String(), "text");
}

template <class L>
void KX_ProcedureEngine<L>::SetDimensionSize(int size) {
  if (!Usable() || !sizingPass) return;
  if (currentArgument < 0 || dimensionsLeft <= 0) {
    Refuse("size " + std::to_string(size) + " given to argument " + std::to_string(currentArgument + 1) +
           ", which takes no further size");
    return;
  }
  if (dimensionCursor < 0 || dimensionCursor >= shape.sizes) {
    Refuse("more than the " + std::to_string(shape.sizes) + " sizes of the procedure's arrays");
    return;
  }
  if (size < 0 || static_cast<long long>(elementCount) * size > kx::procedure::kMaxElements) {
    Refuse("size " + std::to_string(size) + " of argument " + std::to_string(currentArgument + 1) +
           " is negative or too large");
    return;
  }
  dimensionSizes[dimensionCursor++] = size;
  elementCount *= size;
  if (--dimensionsLeft > 0) return;
  const int type = shape.type(currentArgument);
  // Texts of a routine in the C convention are reached through one address each.
  long long slots = (static_cast<long long>(KX_ProcedureType::TypeSize(type)) * elementCount + 7) / 8;
  if (type == 5 && !this->IsFortran()) slots += (static_cast<long long>(sizeof(char*)) * elementCount + 7) / 8;
  if (slotCursor + slots > kx::procedure::kMaxSlots) {
    Refuse("the arguments need more than " + std::to_string(kx::procedure::kMaxSlots) + " slots");
    return;
  }
  slotCursor += static_cast<int>(slots);
  positionElements[currentArgument] = elementCount;
  elementsLeft = elementCount;
}

template <class L>
void KX_ProcedureEngine<L>::Element(KX_VarParam& variable) {
  if (!Usable()) return;
  if (currentArgument < 0) {
    Refuse("element " + variable.FullName() + " given before any argument");
    return;
  }
  if (dimensionsLeft > 0) {
    Refuse("element " + variable.FullName() + " given to argument " + std::to_string(currentArgument + 1) +
           " before all its sizes");
    return;
  }
  if (elementsLeft <= 0) {
    Refuse("argument " + std::to_string(currentArgument + 1) + " given more elements than its sizes call for (" +
           variable.FullName() + ")");
    return;
  }
  --elementsLeft;
  if (currentArgument < shape.inputs) {
    if (sizingPass) {
      const bool free = variable.IsSolverVariable();
      if (free) ++this->freeInputCount;
      this->RecordInputValue(this->inputVariableCount, free, nullptr);
    } else if (!this->StoreInputVariable(this->inputVariableCount, variable)) {
      return;
    }
    ++this->inputVariableCount;
    ++this->inputElementCount;
  } else {
    if (!sizingPass && !this->StoreOutputVariable(this->outputElementCount, variable)) return;
    ++this->outputElementCount;
  }
}

template <class L>
bool KX_ProcedureEngine<L>::ListComplete(std::string& why) const {
  if (currentArgument + 1 < Positions()) {
    why = std::to_string(currentArgument + 1) + " of the " + std::to_string(Positions()) + " arguments given";
    return false;
  }
  if (!PositionComplete()) {
    why = "argument " + std::to_string(currentArgument + 1) + " was left without all its sizes or elements";
    return false;
  }
  return true;
}

template <class L>
bool KX_ProcedureEngine<L>::SecondPassAgrees(std::string& why) const {
  if (!ListComplete(why)) return false;
  if (this->inputVariableCount != this->SizedInputVariables() ||
      this->outputElementCount != this->SizedOutputElements() || this->inputElementCount != this->SizedInputValues()) {
    why = "the second argument pass does not repeat the first";
    return false;
  }
  return true;
}

template <class L>
void KX_ProcedureEngine<L>::LastArgument() {
  if (!Usable()) return;
  std::string why;
  if (!sizingPass) {
    // The end of the second pass; a call without a pass before it does nothing.
    if (currentArgument < 0 || listReady) return;
    if (!SecondPassAgrees(why)) {
      Refuse(why);
      return;
    }
    listReady = this->Finalized();
    return;
  }
  if (!ListComplete(why)) {
    Refuse(why);
    return;
  }
  if (shape.returnsDerivatives) this->HandleDerivatives(false);
  this->FinalizeConstruction(GetOffset(shape.inputs), slotCursor);
  this->inputVariableCount = 0;
  this->outputElementCount = 0;
  this->inputElementCount = 0;
  currentArgument = -1;
  elementsLeft = 0;
  sizingPass = false;
}

// ---------------------------------------------------------------- equations

template <class L>
int KX_ProcedureEngine<L>::Contribution(KX_ModelType* owner, int group, int& count) {
  std::string why;
  if (Usable() && !ListComplete(why)) Refuse(why);
  if (!Usable()) return 0;  // refused: the call contributes nothing
  const int entries = this->outputElementCount * (this->freeInputCount + 1);
  // The owner sets its group limits and records the call for its checks.
  if (owner) owner->AnnounceProcedure(group, this->outputElementCount, entries);
  count += this->outputElementCount;
  return entries;
}

template <class L>
int KX_ProcedureEngine<L>::NZAndEqnContribution(KX_StructureTypeEx* owner, int group, int& count) {
  return Contribution(owner, group, count);
}

template <class L>
int KX_ProcedureEngine<L>::NZAndEqnContribution(KX_ModelTypeEx* owner, int group, int& count) {
  return Contribution(owner, group, count);
}

template <class L>
void KX_ProcedureEngine<L>::CreateEquations(KX_ModelType* owner, int group, int equationId, int*& rows, int*& cols,
                                            int& count, const char* label, int equationFlag) {
  if (!owner) return;
  if (Usable() && !listReady) Refuse("equations asked for before both argument passes were closed by LastArgument");
  if (!Usable()) return;  // refused: no equation and no call reach the runtime
  int element = 0;        // output element, from 0
  int sizeCursor = inputDimensionCount;
  for (int k = 1; k <= shape.outputs; ++k) {
    const int position = shape.inputs + k - 1;
    const int dims = shape.dimensions(position);
    long elements = 1;
    for (int d = 0; d < dims; ++d) elements *= dimensionSizes[sizeCursor++];
    for (long e = 1; e <= elements; ++e) {
      // "[k]" for a scalar output, "[k_e]" for element e of an array.
      char outputLabel[32];
      char* end = outputLabel + sizeof outputLabel - 1;
      char* at = outputLabel;
      *at++ = '[';
      at = std::to_chars(at, end, k).ptr;
      if (dims != 0) {
        *at++ = '_';
        at = std::to_chars(at, end, static_cast<int>(e)).ptr;
      }
      *at++ = ']';
      *at = '\0';
      auto* equation =
          new KX_ProcedureEquationType(this, element + 1, equationId, owner, label, count, equationFlag, outputLabel);
      if (!equation) {
        this->StorageFault(std::string("no storage for procedure equation ") + outputLabel);
        owner->AddProcCall(element > 0 ? this : nullptr, group);
        return;
      }
      // Held here until the model holds its own reference: an exception from
      // AddEquation destroys it.
      equation->AddRef();
      kx::HeldReference<KX_ProcedureEquationType> held(equation);
      owner->AddEquation(equation, count, group, label);
      owner->AddProcExpression(this, element + 1, count - 1, label);
      owner->AddTerm(*this->OutputVar(element), rows, cols, count - 1);
      for (int j = 0; j < this->inputElementCount; ++j)
        if (this->InputValueIsFree(j))
          owner->AddTerm(*this->InputVariable(this->InputValueVariable(j)), rows, cols, count - 1);
      ++element;
    }
  }
  owner->AddProcCall(element > 0 ? this : nullptr, group);
}

template <class L>
void KX_ProcedureEngine<L>::CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count,
                                                       KX_StructureTypeEx* owner, const char* label, int equationFlag) {
  CreateEquations(owner, group, equationId, rows, cols, count, label, equationFlag);
}

template <class L>
void KX_ProcedureEngine<L>::CreateEquationsAndSetGroup(int group, int equationId, int*& rows, int*& cols, int& count,
                                                       KX_ModelTypeEx* owner, const char* label, int equationFlag) {
  CreateEquations(owner, group, equationId, rows, cols, count, label, equationFlag);
}

// ---------------------------------------------------------------- packing

template <class L>
long KX_ProcedureEngine<L>::TakeElements(int position) {
  long elements = 1;
  for (int d = 0; d < shape.dimensions(position); ++d) elements *= dimensionSizes[dimensionCursor++];
  return elements;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVal(int value) {
  unsigned char* slot = SlotBytes(GetOffset(currentArgument));
  int old = 0;
  std::memcpy(&old, slot, sizeof old);
  if (old != value) {
    std::memcpy(slot, &value, sizeof value);
    this->callNeeded = true;
  }
  ++currentArgument;
  return this->callNeeded;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVal(double value) {
  double& slot = this->workspace[GetOffset(currentArgument)];
  if (!(slot == value)) {  // a NaN on either side counts as a change
    slot = value;
    this->callNeeded = true;
  }
  ++currentArgument;
  return this->callNeeded;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVal(const char* text) {
  bool needed = this->PackStr(reinterpret_cast<char*>(SlotBytes(GetOffset(currentArgument))), text);
  ++currentArgument;
  return needed;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVarInteger() {
  const int position = currentArgument;
  const int dims = shape.dimensions(position);
  if (dims == 0) return PackVal((*this->variableCursor++)->Integer());
  this->PackIntegerArray(reinterpret_cast<int*>(SlotBytes(GetOffset(position))), dims,
                         dimensionSizes + dimensionCursor);
  ++currentArgument;
  dimensionCursor += dims;
  return this->callNeeded;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVarReal() {
  const int position = currentArgument;
  const int dims = shape.dimensions(position);
  if (dims == 0) return PackVal((*this->variableCursor++)->Real());
  this->PackRealArray(this->workspace + GetOffset(position), dims, dimensionSizes + dimensionCursor);
  ++currentArgument;
  dimensionCursor += dims;
  return this->callNeeded;
}

template <class L>
bool KX_ProcedureEngine<L>::PackVarString() {
  const int position = currentArgument;
  const int dims = shape.dimensions(position);
  if (dims == 0) return PackVal((*this->variableCursor++)->String());
  this->PackStringArray(TextFields(position), dims, dimensionSizes + dimensionCursor);
  ++currentArgument;
  dimensionCursor += dims;
  return this->callNeeded;
}

template <class L>
std::size_t KX_ProcedureEngine<L>::TextFieldsOffset(long elements) const {
  return (sizeof(char*) * static_cast<std::size_t>(elements) + 7) / 8 * 8;
}

template <class L>
char* KX_ProcedureEngine<L>::TextFields(int position) {
  unsigned char* block = SlotBytes(GetOffset(position));
  if (!this->IsFortran()) {
    // The texts follow the table of their addresses.
    long elements = 1;
    for (int d = 0; d < shape.dimensions(position); ++d) elements *= dimensionSizes[dimensionCursor + d];
    block += TextFieldsOffset(elements);
  }
  return reinterpret_cast<char*>(block);
}

template <class L>
void KX_ProcedureEngine<L>::PackInputVars() {
  PackInputs(nullptr);
}

template <class L>
void KX_ProcedureEngine<L>::PackInputs(int* starts) {
  dimensionCursor = 0;
  this->variableCursor = this->variableList;
  for (int i = 0; i < shape.inputs; ++i) {
    currentArgument = i;
    if (starts) {
      starts[2 * i] = static_cast<int>(this->variableCursor - this->variableList);
      starts[2 * i + 1] = dimensionCursor;
    }
    const int type = shape.type(i);
    const bool integer = type == 2 || type == 3;
    if (!byReferenceFlags[i]) {
      if (integer)
        PackVal(GetIntegerArg(i));
      else if (type == 4)
        PackVal(GetRealArg(i));
      else if (type == 5)
        PackVal(GetStringArg(i));
    } else if (integer) {
      PackVarInteger();
    } else if (type == 4) {
      PackVarReal();
    } else if (type == 5) {
      PackVarString();
    } else {
      // A code the engine does not know is neither packed nor written back;
      // its sizes and variables are passed over so the positions after it
      // stay in step.
      this->variableCursor += TakeElements(i);
    }
  }
  currentArgument = shape.inputs;
  if (starts) {
    starts[2 * shape.inputs] = static_cast<int>(this->variableCursor - this->variableList);
    starts[2 * shape.inputs + 1] = dimensionCursor;
  }
}

// Packs the one place of the variable list as packing every input does: the
// position whose variables hold it is the last to start at or before it.
template <class L>
void KX_ProcedureEngine<L>::PackPlace(const int* starts, int place) {
  int lo = 0, hi = shape.inputs;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (starts[2 * mid] <= place)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int i = lo - 1;
  if (i < 0 || !byReferenceFlags[i]) return;
  const int type = shape.type(i);
  const int dims = shape.dimensions(i);
  const long e = place - starts[2 * i];
  currentArgument = i;
  dimensionCursor = starts[2 * i + 1];
  this->variableCursor = this->variableList + place;
  static const int kOne = 1;
  if (type == 2 || type == 3) {
    if (dims == 0)
      PackVarInteger();
    else
      this->PackIntegerArray(reinterpret_cast<int*>(SlotBytes(GetOffset(i)) + e * sizeof(int)), 1, &kOne);
  } else if (type == 4) {
    if (dims == 0)
      PackVarReal();
    else
      this->PackRealArray(this->workspace + GetOffset(i) + e, 1, &kOne);
  } else if (type == 5) {
    if (dims == 0) {
      PackVarString();
    } else {
      this->PackStringArray(TextFields(i) + e * kx::procedure::kTextField, 1, &kOne);
    }
  }
}

template <class L>
void KX_ProcedureEngine<L>::PackOutputVars() {
  const int first = this->FirstOutputSlot();
  for (int k = 0; k < this->outputCount; ++k) this->workspace[first + k] = this->OutputVar(k)->Real();
}

template <class L>
void KX_ProcedureEngine<L>::UnpackInputVars() {
  using kx::procedure::kTextField;
  dimensionCursor = 0;
  this->variableCursor = this->variableList;
  KX_Value cell(0.0, kx::procedure::kRuntimeTag);
  for (int i = 0; i < shape.inputs; ++i) {
    currentArgument = i;
    const long elements = TakeElements(i);
    if (!byReferenceFlags[i]) continue;  // a constant has no variable
    if (!shape.isVariableInput(i)) {
      this->variableCursor += elements;
      continue;
    }
    const int type = shape.type(i);
    unsigned char* block = SlotBytes(GetOffset(i));
    if (type == 5 && shape.dimensions(i) > 0 && !this->IsFortran()) block += TextFieldsOffset(elements);
    for (long e = 0; e < elements; ++e) {
      KX_VarParam& v = **this->variableCursor++;
      if (type == 4) {
        double x = 0.0;
        std::memcpy(&x, block + e * sizeof(double), sizeof x);
        if (v.IsSolverVariable() && !(v.Real() == x)) this->WriteBack(v, x, cell);
      } else if (type == 2 || type == 3) {
        int n = 0;
        std::memcpy(&n, block + e * sizeof(int), sizeof n);
        if (v.IsSolverVariable() && v.Integer() != n) this->WriteBack(v, static_cast<double>(n), cell);
      } else if (type == 5) {
        char text[kTextField + 1];
        std::memcpy(text, block + e * kTextField, kTextField);
        text[kTextField] = '\0';
        std::size_t length = std::strlen(text);
        while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
        const char* current = v.String();
        if (length > 0 && v.IsSolverVariable() && (!current || std::strcmp(current, text) != 0))
          this->WriteBack(v, text, cell);
      }
    }
  }
  dimensionCursor = 0;
  currentArgument = 0;
}

template <class L>
void KX_ProcedureEngine<L>::InitializeCStrings() {
  if (this->IsFortran() || !this->workspace) return;
  int cursor = 0;
  for (int i = 0; i < shape.inputs; ++i) {
    const int dims = shape.dimensions(i);
    long elements = 1;
    for (int d = 0; d < dims; ++d) elements *= dimensionSizes[cursor++];
    if (dims == 0 || shape.type(i) != 5) continue;
    unsigned char* block = SlotBytes(GetOffset(i));
    char* fields = reinterpret_cast<char*>(block + TextFieldsOffset(elements));
    for (long k = 0; k < elements; ++k) {
      char* address = fields + k * kx::procedure::kTextField;
      std::memcpy(block + static_cast<std::size_t>(k) * sizeof(char*), &address, sizeof address);
    }
  }
}

// ---------------------------------------------------------------- the routine call

template <class L>
int KX_ProcedureEngine<L>::CallFn(CallType type, bool flag) {
  return Call(type, flag, nullptr);
}

// The places of the variable list in one block of the runtime's storage, made
// for one finite-difference sweep: the variables of the list sorted by their
// objects (a variable given in several places has them side by side), and for
// each place its rank in that order and whether it is the place perturbed.
template <class L>
struct KX_ProcedureEngine<L>::SweepPlaces {
  struct Place {
    KX_VarParam* variable;
    int index;
  };
  int* starts = nullptr;  // PackInputs' starts of the positions
  Place* sorted = nullptr;
  int* rank = nullptr;  // of each place in `sorted` (-1: no variable)
  unsigned char* perturbed = nullptr;
  int count = 0;    // places of the list
  int placed = 0;   // places with a variable
  int moving = -1;  // the place perturbed for the call
  int moved = -1;   // the one perturbed for the call before it

  ~SweepPlaces() { MyFree(sorted); }

  bool Make(KX_ProcedureEngine& engine) {
    const std::size_t positions = 2 * static_cast<std::size_t>(engine.shape.inputs + 1);
    int* walk = static_cast<int*>(MyAllocate(sizeof(int) * positions));
    if (!walk) return false;
    engine.PackInputs(walk);
    count = walk[2 * engine.shape.inputs];
    const std::size_t n = static_cast<std::size_t>(count > 0 ? count : 0);
    void* block = MyAllocate(sizeof(Place) * n + sizeof(int) * (n + positions) + n + 1);
    if (block) {
      sorted = static_cast<Place*>(block);
      rank = reinterpret_cast<int*>(sorted + n);
      starts = rank + n;
      perturbed = reinterpret_cast<unsigned char*>(starts + positions);
      std::memcpy(starts, walk, sizeof(int) * positions);
    }
    MyFree(walk);
    if (!block) return false;
    for (int k = 0; k < count; ++k) {
      KX_VarParam* v = engine.InputVariable(k);
      if (v) sorted[placed++] = Place{v, k};
    }
    std::sort(sorted, sorted + placed, [](const Place& a, const Place& b) {
      return std::less<KX_VarParam*>()(a.variable, b.variable) || (a.variable == b.variable && a.index < b.index);
    });
    for (int k = 0; k < count; ++k) {
      rank[k] = -1;
      perturbed[k] = 0;
    }
    for (int r = 0; r < placed; ++r) rank[sorted[r].index] = r;
    for (int j = 0; j < engine.inputElementCount; ++j) {
      const int k = engine.InputValueVariable(j);
      if (engine.InputValueIsFree(j) && k >= 0 && k < count) perturbed[k] = 1;
    }
    // A variable given in several places moves in all of them at once; its
    // first free place takes the whole change.
    for (int r = 0; r < placed;) {
      int end = r;
      bool taken = false;
      for (; end < placed && sorted[end].variable == sorted[r].variable; ++end) {
        unsigned char& mark = perturbed[sorted[end].index];
        if (mark && taken) mark = 0;
        taken = taken || mark;
      }
      r = end;
    }
    return true;
  }

  bool Perturbed(int place) const { return place >= 0 && place < count && perturbed[place]; }

  // Every place of the variable at `place`.
  template <class F>
  void ForEachPlace(int place, F&& f) const {
    if (place < 0 || place >= count || rank[place] < 0) return;
    int r = rank[place];
    KX_VarParam* v = sorted[r].variable;
    while (r > 0 && sorted[r - 1].variable == v) --r;
    for (; r < placed && sorted[r].variable == v; ++r) f(sorted[r].index);
  }

  // Packs the places of the variable perturbed now and of the one before it
  // (restored since), the only inputs that changed since the last call: the
  // routine writes its outputs and leaves its inputs as packed.
  void Pack(KX_ProcedureEngine& engine) const {
    auto pack = [&](int k) { engine.PackPlace(starts, k); };
    ForEachPlace(moved, pack);
    ForEachPlace(moving, pack);
    engine.currentArgument = engine.shape.inputs;
    engine.dimensionCursor = starts[2 * engine.shape.inputs + 1];
    engine.variableCursor = engine.variableList + count;
  }
};

template <class L>
int KX_ProcedureEngine<L>::Call(CallType type, bool flag, const SweepPlaces* sweep) {
  if (!Usable()) return this->FaultCode();
  if (!listReady) return kvt::kProcBadArguments;
  switch (type) {
    case KX_ProcedureType::CallPrecall:
      if (this->LastCall(KX_ProcedureType::CallPrecall)) return 0;
      if (this->derivativeArray)
        for (int k = 0; k < this->derivativeLength; ++k) this->derivativeArray[k] = 0.0;
      this->callNeeded = true;
      break;
    case KX_ProcedureType::CallPostcall:
      if (this->LastCall(KX_ProcedureType::CallPostcall) || this->LastCall(-1)) return 0;
      this->callNeeded = true;
      break;
    case KX_ProcedureType::CallValues:
    case KX_ProcedureType::CallJacobian:
    case KX_ProcedureType::CallDerivatives:
      // Only a routine that returns derivatives is asked for them.
      type = shape.returnsDerivatives ? KX_ProcedureType::CallDerivatives : KX_ProcedureType::CallValues;
      this->callNeeded = !(this->LastCall(type) && !shape.alwaysCall && shape.inputs != 0);
      break;
    default:
      return kvt::kProcBadArguments;
  }
  if (sweep)
    sweep->Pack(*this);
  else
    PackInputVars();
  if (!this->callNeeded) return 0;
  freshCall = true;
  if (this->PresetOutputs()) PackOutputVars();
  int failure = 1;
  int callType = type;
  int workLength = this->realWorkLength;
  int rc = this->EnsureCompatibleDLLLoaded(shape.level);
  if (rc < 0) return rc;
  KX_ProcedureRoutine routine = this->GetProcedureAddress(&this->dllFunction);
  if (!routine) return kvt::kProcEntryNotFound;
  // The routine reads copies of the engine's bookkeeping, which it must not
  // change: a routine that writes them anyway cannot upset the engine.
  std::vector<int> copies(static_cast<std::size_t>(shape.sizes + 1 + Positions()));
  int* sizes = copies.data();
  int* offsets = sizes + shape.sizes + 1;
  std::memcpy(sizes, dimensionSizes, sizeof(int) * static_cast<std::size_t>(shape.sizes + 1));
  std::memcpy(offsets, argumentOffsets, sizeof(int) * static_cast<std::size_t>(Positions()));
  int outputElements = this->outputElementCount;
  int inputValues = this->inputElementCount;
  KX_COMPONENTLISTNAME* list = this->ComponentListName();
  if (list) list->BeginPropertiesCall();
  routine(this->workspace, sizes, this->workspace, sizes + inputDimensionCount, offsets, offsets + shape.inputs,
          &failure, &this->routineControl, this->realWork.data(), &workLength, this->derivativeArray, &outputElements,
          &inputValues, &callType);
  if (list) list->EndPropertiesCall();
  const int result = this->CheckIFailAndOutputs(failure, type, flag);
  if (result < 0) return result;
  if (this->LastCall(KX_ProcedureType::CallValues) || this->LastCall(KX_ProcedureType::CallDerivatives)) {
    if (shape.postsetInputs()) UnpackInputVars();
    if (this->LastCall(KX_ProcedureType::CallDerivatives))
      if (shape.returnsDerivatives) this->HandleDerivatives(true);
  }
  return result;
}

// ---------------------------------------------------------------- residuals and Jacobian

template <class L>
int KX_ProcedureEngine<L>::Residuals(double* values, int& index) {
  const int rc = CallFn(KX_ProcedureType::CallValues, true);
  if (rc < 0) {
    index += this->outputCount;
    return rc;
  }
  const int first = this->FirstOutputSlot();
  for (int k = 0; k < this->outputCount; ++k) values[index++] = this->OutputVar(k)->Real() - this->workspace[first + k];
  return rc;
}

template <class L>
void KX_ProcedureEngine<L>::FillUnitRows(double* values, int& index) const {
  const int width = 1 + this->freeInputCount;
  for (int k = 0; k < this->outputCount; ++k)
    for (int c = 0; c < width; ++c) values[index + k * width + c] = c == 0 ? 1.0 : 0.0;
  index += this->outputCount * width;
}

template <class L>
int KX_ProcedureEngine<L>::Jacobian(double* values, int& index) {
  if (!Usable() || !listReady) {
    FillUnitRows(values, index);
    return Usable() ? static_cast<int>(kvt::kProcBadArguments) : this->FaultCode();
  }
  if (!this->EnsureDerivativeCache()) {
    // Without its cache the procedure cannot keep derivatives: a failure,
    // never a zero Jacobian reported as success.
    this->ReportFailure("no storage for the derivative cache");
    FillUnitRows(values, index);
    return kvt::kProcNoStorage;
  }
  const int result = CallFn(KX_ProcedureType::CallJacobian, true);
  if (result >= 0 && !shape.returnsDerivatives && freshCall) return FiniteDifferences(values, index, result);
  // The stored derivatives (a failed request leaves them as they were, and
  // returns its failure).
  const int width = 1 + this->freeInputCount;
  const int n = this->inputElementCount;
  for (int k = 0; k < this->outputCount; ++k) {
    double* row = values + index + k * width;
    row[0] = 1.0;
    int c = 0;
    for (int j = 0; j < n && c < this->freeInputCount; ++j)
      if (this->InputValueIsFree(j)) row[1 + c++] = this->derivativeCache[k * n + j];
    while (c < this->freeInputCount) row[1 + c++] = 0.0;
  }
  index += this->outputCount * width;
  return result;
}

// One perturbed routine call per input element that is a solver variable;
// the entries go straight into the Jacobian block and, when every column
// succeeded, into the derivative cache.
template <class L>
int KX_ProcedureEngine<L>::FiniteDifferences(double* values, int& index, int result) {
  using kx::procedure::kRelativeStep;
  const int rows = this->outputCount;
  const int width = 1 + this->freeInputCount;
  const int n = this->inputElementCount;
  const int first = this->FirstOutputSlot();
  double* block = values + index;
  if (!savedOutputs) {
    savedOutputs = static_cast<double*>(MyAllocate(sizeof(double) * static_cast<std::size_t>(rows > 0 ? rows : 1)));
    if (!savedOutputs) {
      this->ReportFailure("no storage for the finite differences");
      FillUnitRows(values, index);
      return kvt::kProcNoStorage;
    }
  }
  SweepPlaces places;
  if (!places.Make(*this)) {
    this->ReportFailure("no storage for the finite differences");
    FillUnitRows(values, index);
    return kvt::kProcNoStorage;
  }
  // A routine that writes its inputs back has them all packed for each call,
  // as its write-back may have moved any of them.
  const SweepPlaces* packOnly = shape.postsetInputs() ? nullptr : &places;
  for (int k = 0; k < rows; ++k) {
    savedOutputs[k] = this->workspace[first + k];
    block[k * width] = 1.0;
  }
  KX_Value cell(0.0, kx::procedure::kRuntimeTag);
  KX_UpdateController* controller = this->UpdateController();
  bool sweepFailed = false, sweepKept = true;
  int c = 0;
  for (int j = 0; j < n && c < this->freeInputCount; ++j) {
    if (!this->InputValueIsFree(j)) continue;
    const int place = this->InputValueVariable(j);
    KX_VarParam& x = *this->InputVariable(place);
    double* column = block + 1 + c++;
    int rc = 0;
    // A variable given in several places moves in all of them at once: its
    // first place takes the whole change and the others none, so that the
    // entries summed per variable give its derivative once.
    const bool givenBefore = !places.Perturbed(place);
    if (!givenBefore && (!controller || controller->IsUpdated(x))) {
      const double x0 = x.Real();
      const double h = std::fabs(x0) > 1.0 ? kRelativeStep * std::fabs(x0) : kRelativeStep;
      const double lower = KX_LOWERValue(x), upper = KX_UPPERValue(x);
      // Forward, else back where the bounds leave no room forward; where
      // neither fits, to the farther bound.
      double xp = x0 + h;
      if (xp < lower || xp > upper) {
        xp = x0 - h;
        if (xp < lower || xp > upper) xp = upper - x0 >= x0 - lower ? upper : lower;
      }
      // The step the other way, cut at the bound there: taken where the
      // routine refuses the point stepped to. A point at the edge of the
      // routine's domain (a lower bound equal to its upper, a flow at its
      // choke) is a point the routine takes, and its column is a one-sided
      // difference on the side the routine takes, never a refusal of the
      // point the solve stands at.
      const double back = xp >= x0 ? std::max(x0 - h, lower) : std::min(x0 + h, upper);
      const bool canTurn = std::isfinite(back) && back != x0;
      // A variable the solve holds fixed may stand at the edges of the
      // routine's domain both ways (a bed's voidage of 1 with no particles):
      // where the routine refuses every step of it, its column, which a
      // solve that holds it never reads, is zero and no failure, and the
      // sweep is not kept (freed at this point, the variable needs its
      // column). Asked only of a refused step.
      const auto fixed = [&x] { return kx::procedure::HeldFixed(x); };
      const auto refused = [](int code) { return code == kvt::kProcRoutineFailed || code == kvt::kProcBadOutput; };
      double step = 0.0;
      // The variable at x0 + step, and the routine called there. A perturbed
      // call reports nothing of its own (what the routine says of a point
      // the solve never stands at is not the solve's); a refusal where no
      // other step is left to try is made again with its report, which
      // gives the routine's reason.
      auto stepTo = [&](double to, bool last) {
        step = to - x0;
        if (std::isfinite(step) && step != 0.0) {
          if (x.IsDefaultAssignment()) {
            cell.ResetValue(to);
            x.Assign(&cell);
          } else {
            x.SetCurrentValue(to);
          }
          step = x.Real() - x0;
        }
        if (!std::isfinite(step) || step == 0.0) {
          this->ReportFailure("no finite-difference step is possible for " + x.FullName() + " at " +
                              std::to_string(x0));
          return static_cast<int>(kvt::kProcZeroStep);
        }
        places.moving = place;
        int code = Call(KX_ProcedureType::CallValues, false, packOnly);
        if (last && refused(code) && !fixed()) code = Call(KX_ProcedureType::CallValues, true, packOnly);
        places.moved = place;
        return code;
      };
      rc = stepTo(xp, !canTurn);
      if (refused(rc) && canTurn) {
        rc = stepTo(back, true);
        if (refused(rc) && !fixed())
          this->ReportFailure("the finite differences of " + x.FullName() + " at " + kx::procedure::NumberText(x0) +
                              " found the routine refusing the steps to " + kx::procedure::NumberText(xp) + " and to " +
                              kx::procedure::NumberText(back));
      }
      x.SetCurrentValue(x0);
      if (refused(rc) && fixed()) {
        sweepKept = false;
        for (int k = 0; k < rows; ++k) column[k * width] = 0.0;
        continue;
      }
      if (rc >= 0) {
        for (int k = 0; k < rows; ++k)
          column[k * width] = kx::procedure::DifferenceEntry(this->workspace[first + k] - savedOutputs[k], step);
        continue;
      }
      sweepFailed = true;
      if (result >= 0) result = rc;
    }
    // A variable the update leaves alone, a later place of a variable, or a
    // failed column: zeros.
    for (int k = 0; k < rows; ++k) column[k * width] = 0.0;
  }
  if (!sweepFailed && sweepKept) {
    for (int k = 0; k < rows; ++k) {
      int col = 0;
      for (int j = 0; j < n && col < this->freeInputCount; ++j)
        if (this->InputValueIsFree(j)) this->derivativeCache[k * n + j] = block[k * width + 1 + col++];
    }
  }
  PackInputVars();
  for (int k = 0; k < rows; ++k) this->workspace[first + k] = savedOutputs[k];
  // A failed sweep, or one of a fixed variable's zero column, leaves the
  // derivatives to be made again.
  freshCall = sweepFailed || !sweepKept;
  index += rows * width;
  return result;
}
