/*
 * Connects model equations to external procedure routines: a per-session registry finds the
 * routine by library and entry, a procedure object packs its inputs and judges what the routine
 * gave, and equation objects turn the outputs into residuals and derivative rows. Construction
 * counts the arguments first, then FinalizeConstruction allocates the slots and the variable list,
 * and only then can variables be stored. At solve time EquationResidual asks for the residuals and
 * notes the input point, so that EquationDerivatives can take its row from the cached derivatives
 * instead of calling the routine again. Version numbers and call counts decide whether cached
 * routines, levels and derivatives still hold. Failures are reported through kvt::Diagnose and
 * handed back as codes, false or null.
 */
#include "kvt_procedures.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "kvt_diag.h"
#include "kvt_session.h"

// ---------------------------------------------------------------- registry

namespace kvt {
namespace {

// Highest compatibility level a library offers unless told otherwise.
constexpr int kDefaultLibraryLevel = 2;

// A null name folds to the empty string. The cast to unsigned char is needed because std::tolower
// is undefined for negative values other than EOF, which a plain char above 127 can be.
std::string Folded(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Entries keep their case, unlike library names: the same entry in another case is another
// routine.
struct Library {
  int level = kDefaultLibraryLevel;
  std::map<std::string, KX_ProcedureRoutine> routines;
};

// A new number for each state of any registry: a procedure class's cached
// routine stays valid only while the registry it came from is unchanged, and
// no two registries (of two sessions) share a number.
long NewRegistryVersion() {
  // The first number given is 1, so a cached version of -1 matches no registry. The counter is
  // atomic so that registries changed on different threads still draw different numbers.
  static std::atomic<long> next{0};
  return ++next;
}

// The installed families, in the order they installed themselves (at load
// time, before any session exists).
std::vector<const std::vector<InstalledRoutine>& (*)()>& InstalledFamilies() {
  // A static inside the function is built on first use, so a static initializer elsewhere can
  // install a family whatever order the initializers run in.
  static std::vector<const std::vector<InstalledRoutine>& (*)()> families;
  return families;
}
std::vector<const std::vector<AbsentRoutine>& (*)()>& AbsentFamilies() {
  static std::vector<const std::vector<AbsentRoutine>& (*)()> families;
  return families;
}

// The session's routine registry, made with the installed routines, and its
// procedure settings.
struct Registry {
  std::map<std::string, Library> libraries;  // by folded name
  long version = NewRegistryVersion();
  // The last library whose level was asked for, as it was named, its level
  // and the state of the registry then: every routine call asks for its
  // library's level, most of them for the same library, and a look-up
  // folds the name into a new string first.
  std::string levelAsked;
  // The level is -1 for an unknown library, and that answer is cached like a found one.
  int levelGiven = -1;
  long levelVersion = -1;
  bool postsetInputs = false;
  bool presetOutputs = false;
  KX_UpdateController* controller = nullptr;
  // The families are read once, here: one installed after a session's registry exists does not
  // reach that registry.
  Registry() {
    for (auto family : InstalledFamilies())
      for (const InstalledRoutine& s : family()) {
        Library& library = libraries[Folded(s.library)];
        // Where two families give the same library and entry, the one installed later wins.
        library.routines[s.entry] = s.routine;
        // The level is only ever raised here: with the default of 2, a routine of level 3 makes
        // the library offer 3, while one of level 1 leaves it at 2.
        if (s.level > library.level) library.level = s.level;
      }
  }
};

// All look-ups and settings go through the current session, so a change made in one session does
// not show in another.
Registry& TheRegistry() { return CurrentSession().Get<Registry>(); }

}  // namespace

void InstallRoutines(const std::vector<InstalledRoutine>& (*family)()) {
  if (family) InstalledFamilies().push_back(family);
}

void InstallAbsentRoutines(const std::vector<AbsentRoutine>& (*family)()) {
  if (family) AbsentFamilies().push_back(family);
}

// The entry alone is compared, case included, without its library. Null means that no family has a
// reason for it, and the first match wins.
const char* AbsentRoutineReason(const char* entry) {
  if (!entry) return nullptr;
  for (auto family : AbsentFamilies())
    for (const AbsentRoutine& a : family())
      if (std::strcmp(a.entry, entry) == 0) return a.reason;
  return nullptr;
}

// A null routine means removal. Otherwise an entry already there is replaced, and a library not
// yet known is created with the default level.
void RegisterRoutine(const char* library, const char* entry, KX_ProcedureRoutine routine) {
  Registry& r = TheRegistry();
  if (!routine) {
    UnregisterRoutine(library, entry);
    return;
  }
  r.libraries[Folded(library)].routines[entry ? entry : ""] = routine;
  // The new number must follow every change of the maps: GetProcedureAddress and LibraryLevel go
  // on using what they cached for as long as the number stays the same.
  r.version = NewRegistryVersion();
}

bool UnregisterRoutine(const char* library, const char* entry) {
  Registry& r = TheRegistry();
  auto lib = r.libraries.find(Folded(library));
  if (lib == r.libraries.end()) return false;
  bool removed = lib->second.routines.erase(entry ? entry : "") > 0;
  // A library without routines is dropped, so LibraryLevel then gives -1 for it. A level set with
  // SetLibraryLevel goes with it, and a later registration starts again from the default.
  if (lib->second.routines.empty()) r.libraries.erase(lib);
  r.version = NewRegistryVersion();
  return removed;
}

KX_ProcedureRoutine FindRoutine(const char* library, const char* entry) {
  Registry& r = TheRegistry();
  auto lib = r.libraries.find(Folded(library));
  if (lib == r.libraries.end()) return nullptr;
  auto it = lib->second.routines.find(entry ? entry : "");
  return it == lib->second.routines.end() ? nullptr : it->second;
}

// An unknown library is left unknown: setting a level does not create it.
void SetLibraryLevel(const char* library, int level) {
  Registry& r = TheRegistry();
  auto lib = r.libraries.find(Folded(library));
  if (lib == r.libraries.end()) return;
  lib->second.level = level;
  r.version = NewRegistryVersion();
}

int LibraryLevel(const char* library) {
  Registry& r = TheRegistry();
  const char* name = library ? library : "";
  // The name is compared as it was given, not folded, so the quick path makes no new string. The
  // same library in another case misses here and takes the full look-up, which gives the same
  // level.
  if (r.levelVersion == r.version && r.levelAsked == name) return r.levelGiven;
  auto lib = r.libraries.find(Folded(library));
  r.levelAsked = name;
  r.levelGiven = lib == r.libraries.end() ? -1 : lib->second.level;
  r.levelVersion = r.version;
  return r.levelGiven;
}

static long RegistryVersion() { return TheRegistry().version; }

// The previous routine is looked up in the initializers, before the body registers the new one;
// the other order would save the new routine as its own predecessor. Names are copied because the
// destructor needs them after the caller's strings may be gone.
ScopedRoutine::ScopedRoutine(const char* library, const char* entry, KX_ProcedureRoutine routine)
    : m_library(library ? library : ""), m_entry(entry ? entry : ""), m_previous(FindRoutine(library, entry)) {
  RegisterRoutine(library, entry, routine);
}

// Puts back what the constructor found, or removes the entry if there was none. Nested scopes on
// the same entry must therefore end in the reverse order of their start, as local objects do.
ScopedRoutine::~ScopedRoutine() {
  if (m_previous)
    RegisterRoutine(m_library.c_str(), m_entry.c_str(), m_previous);
  else
    UnregisterRoutine(m_library.c_str(), m_entry.c_str());
}

void SetPostsetInputs(bool on) { TheRegistry().postsetInputs = on; }
void SetPresetOutputs(bool on) { TheRegistry().presetOutputs = on; }
void SetUpdateController(KX_UpdateController* controller) { TheRegistry().controller = controller; }
// The registered routines and the version stay as they are: the settings have no part in a
// look-up, so cached routines remain valid.
void ResetProcedureSettings() {
  Registry& r = TheRegistry();
  r.postsetInputs = false;
  r.presetOutputs = false;
  r.controller = nullptr;
}

}  // namespace kvt

KX_UpdateController::~KX_UpdateController() = default;

// A real variable's bound is read by value, without making the block that
// holds the property; a member of another kind is asked for the property.
double KX_LOWERValue(KX_VarParam& variable) {
  if (const KX_REALVARIABLE* real = AsRealVariable(&variable)) return real->LowerValue();
  KX_VarParamProp* p = variable.Property("LOWER");
  // Without the property the variable counts as unbounded below; KX_UPPERValue does the same with
  // the largest double.
  return p ? p->Real() : -DBL_MAX;
}

double KX_UPPERValue(KX_VarParam& variable) {
  if (const KX_REALVARIABLE* real = AsRealVariable(&variable)) return real->UpperValue();
  KX_VarParamProp* p = variable.Property("UPPER");
  return p ? p->Real() : DBL_MAX;
}

// ---------------------------------------------------------------- ConstProcValue

ConstProcValue::ConstProcValue() : m_kind(None), m_integer(0), m_real(0.0) { m_text[0] = '\0'; }

// Each assignment fills the text and the real form at once, so that the value can be read either
// way whatever kind it was given as.
ConstProcValue& ConstProcValue::operator=(int value) {
  m_kind = IntegerKind;
  m_integer = value;
  m_real = value;
  std::snprintf(m_text, sizeof m_text, "%d", value);
  return *this;
}

ConstProcValue& ConstProcValue::operator=(double value) {
  m_kind = RealKind;
  m_real = value;
  // The integer form of a real is not stored; Integer() derives it from m_real when asked.
  m_integer = 0;
  // Seventeen significant digits are enough for a double to be read back from its text unchanged.
  std::snprintf(m_text, sizeof m_text, "%.17g", value);
  return *this;
}

// The numbers are parsed from the stored text, which is cut to the size of m_text. \"3.7\" gives
// integer 3 and real 3.7, and a text that starts with no number gives 0 for both. Null is taken as
// the empty text.
ConstProcValue& ConstProcValue::operator=(const char* text) {
  m_kind = TextKind;
  std::snprintf(m_text, sizeof m_text, "%s", text ? text : "");
  m_integer = std::atoi(m_text);
  m_real = std::atof(m_text);
  return *this;
}

int ConstProcValue::Integer() const {
  if (m_kind != RealKind) return m_integer;
  return kvt::TruncateToInt(m_real);
}

double ConstProcValue::Real() const { return m_real; }

// ---------------------------------------------------------------- KX_ProcedureType

namespace {
// Length of the real work array the runtime hands every routine.
constexpr int kRealWorkLength = 16;
// Width of a text field in the workspace.
constexpr int kTextField = 40;
// Entries a derivative matrix may have (output elements by input values).
constexpr long long kMaxDerivativeEntries = 1LL << 26;

// A count of zero still allocates one element, so that a null result means that storage ran out
// and not that nothing was asked for.
template <class T>
T* AllocateZeroed(std::size_t count) {
  void* block = MyAllocate(count ? count * sizeof(T) : sizeof(T));
  if (block) std::memset(block, 0, count ? count * sizeof(T) : sizeof(T));
  return static_cast<T*>(block);
}

// A null source is a success that leaves the target null; false means only that storage ran out.
// The target's old block is not freed, so it must have been released before.
template <class T>
bool CopyBlock(T*& to, const T* from, std::size_t count) {
  to = nullptr;
  if (!from) return true;
  to = AllocateZeroed<T>(count);
  if (!to) return false;
  if (count) std::memcpy(to, from, count * sizeof(T));
  return true;
}

// Elements of an array with the given dimensions: {2, 3} gives 6. No dimensions give 1, a scalar,
// and a dimension of zero or less makes the whole count 0.
long Elements(int sizes, const int* size) {
  long n = 1;
  for (int k = 0; k < sizes; ++k) n *= size[k] > 0 ? size[k] : 0;
  return n;
}
}  // namespace

// The object starts with a reference of its own, so it lives until a matching Release.
KX_ProcedureType::KX_ProcedureType() : realWork(kRealWorkLength, 0.0), realWorkLength(kRealWorkLength) { AddRef(); }

// The copy takes its own reference and then its own buffers through the assignment, which shares
// no block with the source.
KX_ProcedureType::KX_ProcedureType(const KX_ProcedureType& other) : KX_PtrVectorObject(other) {
  AddRef();
  *this = other;
}

KX_ProcedureType& KX_ProcedureType::operator=(const KX_ProcedureType& other) {
  if (this == &other) return *this;
  // The old buffers go first, since CopyBuffers overwrites the pointers without freeing them. The
  // self-assignment test above is what keeps this from destroying the source.
  ReleaseBuffers();
  derivativeLength = other.derivativeLength;
  realWork = other.realWork;
  realWorkLength = other.realWorkLength;
  dllFunction = other.dllFunction;
  routineControl = other.routineControl;
  freeInputCount = other.freeInputCount;
  inputVariableCount = other.inputVariableCount;
  outputCount = other.outputCount;
  inputElementCount = other.inputElementCount;
  outputElementCount = other.outputElementCount;
  callNeeded = other.callNeeded;
  m_countOnly = other.m_countOnly;
  m_modeValue = other.m_modeValue;
  m_finalized = other.m_finalized;
  m_firstOutputSlot = other.m_firstOutputSlot;
  m_totalSlots = other.m_totalSlots;
  m_inputCapacity = other.m_inputCapacity;
  m_outputCapacity = other.m_outputCapacity;
  m_cacheLength = other.m_cacheLength;
  m_lastCall = other.m_lastCall;
  m_fault = other.m_fault;
  // The copy's cache is its own from its first call on.
  m_cacheCalls = -1;
  m_inputValues = other.m_inputValues;
  // The lengths and capacities must have been copied by now: CopyBuffers sizes the blocks by this
  // object's members, not by those of the source.
  if (!CopyBuffers(other)) StorageFault("no storage to copy the procedure's buffers");
  return *this;
}

KX_ProcedureType::~KX_ProcedureType() { ReleaseBuffers(); }

// Also run by the assignment, so every pointer is left null, ready to be filled again. The row
// block is cleared because it was computed from the buffers freed here.
void KX_ProcedureType::ReleaseBuffers() {
  m_rowsBlock.clear();
  MyFree(workspace);
  MyFree(derivativeCache);
  MyFree(derivativeArray);
  MyFree(variableList);
  workspace = derivativeCache = derivativeArray = nullptr;
  variableList = variableCursor = nullptr;
}

bool KX_ProcedureType::CopyBuffers(const KX_ProcedureType& other) {
  // At least one slot is copied, as a workspace for zero slots was still allocated with one.
  bool ok = CopyBlock(workspace, other.workspace, static_cast<std::size_t>(std::max(m_totalSlots, 1)));
  // The copy stands before \"&& ok\" so that it runs even after an earlier one failed. Each target
  // is then either a block of its own or null.
  ok = CopyBlock(derivativeArray, other.derivativeArray, static_cast<std::size_t>(derivativeLength)) && ok;
  ok = CopyBlock(derivativeCache, other.derivativeCache, static_cast<std::size_t>(m_cacheLength)) && ok;
  ok = CopyBlock(variableList, other.variableList, static_cast<std::size_t>(m_inputCapacity + m_outputCapacity)) && ok;
  // The cursor points into the list, so its offset is carried over and not its address: a source
  // cursor at element 2 becomes element 2 of the new list.
  variableCursor =
      variableList && other.variableCursor ? variableList + (other.variableCursor - other.variableList) : variableList;
  return ok;
}

const char* KX_ProcedureType::Name() const { return ProcedureName(); }

// The list holds the inputs first and the outputs after them: with 3 inputs, output 1 is entry 4.
// An index outside the outputs gives null.
KX_VarParam* KX_ProcedureType::OutputVar(int k) const {
  if (!variableList || k < 0 || k >= m_outputCapacity) return nullptr;
  return variableList[m_inputCapacity + k];
}

bool KX_ProcedureType::PostsetInputs() { return kvt::TheRegistry().postsetInputs; }
bool KX_ProcedureType::PresetOutputs() const { return kvt::TheRegistry().presetOutputs; }

void KX_ProcedureType::SetMode(bool countOnly, int modeValue) {
  m_countOnly = countOnly;
  m_modeValue = modeValue;
}

// An unlisted code gives 0.
int KX_ProcedureType::TypeSize(int typeCode) {
  switch (typeCode) {
    case 2:
    case 3:
      return 4;
    case 4:
      return 8;
    case 5:
      return kTextField;
    default:
      return 0;
  }
}

bool KX_ProcedureType::LastCall(int type) const { return m_lastCall == type; }

std::string KX_ProcedureType::RoutineText() const {
  return std::string("procedure ") + DLLName() + "." + ProcedureName();
}

// Returns 0 if the library is there and offers at least the level asked for. A library at level 2
// serves a procedure that needs 2 or less, and one that needs 3 is refused with the same code as a
// missing library; only the message tells them apart.
int KX_ProcedureType::EnsureCompatibleDLLLoaded(int level) {
  int offered = kvt::LibraryLevel(DLLName());
  if (offered < 0) {
    ForgetLastCall();
    kvt::Diagnose(RoutineText() + ": procedure library \"" + DLLName() + "\" is not available");
    return kvt::kProcLibraryNotAvailable;
  }
  if (level > offered) {
    ForgetLastCall();
    kvt::Diagnose(RoutineText() + ": procedure library \"" + DLLName() + "\" offers compatibility level " +
                  std::to_string(offered) + ", the procedure needs level " + std::to_string(level));
    return kvt::kProcLibraryNotAvailable;
  }
  return 0;
}

// The caller's DLLFunction keeps the routine together with the registry version it was found
// under, so the maps are searched only after the registry changed. A routine not found is
// remembered too, but it is reported at each call.
KX_ProcedureRoutine KX_ProcedureType::GetProcedureAddress(DLLFunction* function) {
  if (!function) return nullptr;
  long version = kvt::RegistryVersion();
  if (function->registryVersion != version) {
    function->routine = kvt::FindRoutine(DLLName(), ProcedureName());
    function->registryVersion = version;
  }
  if (!function->routine) {
    ForgetLastCall();
    const char* why = kvt::AbsentRoutineReason(ProcedureName());
    kvt::Diagnose(RoutineText() + ": the library has no routine \"" + ProcedureName() + "\"" +
                  (why ? std::string(" (") + why + ")" : std::string()));
  }
  return function->routine;
}

namespace {
// One string for the whole process, not one per procedure: a routine leaves its reason here while
// it runs, and the next CheckIFailAndOutputs takes it.
std::string& RoutineFailureReason() {
  static std::string why;
  return why;
}
std::string& RoutineNote() {
  static std::string what;
  return what;
}
}  // namespace

void kvt::SayWhyRoutineFails(const std::string& why) { RoutineFailureReason() = why; }
void kvt::SayWhatRoutineDid(const std::string& what) { RoutineNote() = what; }

// Judges a finished call in order: the routine's own failure number, then the outputs, then the
// derivatives if they were asked for. The first problem found ends the search and gives the
// message. Only a good call becomes the last call; a bad one forgets it, so no later step relies
// on its numbers.
int KX_ProcedureType::CheckIFailAndOutputs(int failure, int type, bool report) {
  // Every call of the routine is judged here: the count tells whether the
  // derivative cache may have changed since its point was noted.
  ++m_calls;
  int code = 0;
  std::string why;
  std::string reason, note;
  // Swapping with empty strings takes the texts and clears the shared ones in one step, whatever
  // the outcome. Otherwise a reason left by this call could be blamed on the next routine that
  // fails.
  reason.swap(RoutineFailureReason());
  note.swap(RoutineNote());
  if (failure != 0) {
    code = kvt::kProcRoutineFailed;
    // Any number but zero is a failure, positive or negative. Positions in the reason are
    // completed with the names of the model's variables.
    why = reason.empty() ? "the routine reported failure " + std::to_string(failure) + " and gave no reason"
                         : WithInputMembers(reason);
  }
  // The outputs are checked in the workspace itself. The loop counts from 0 but the message from
  // 1, so slot m_firstOutputSlot + 2 is reported as output element 3.
  for (int k = 0; code == 0 && k < outputCount; ++k) {
    if (!std::isfinite(workspace[m_firstOutputSlot + k])) {
      code = kvt::kProcBadOutput;
      why = "output element " + std::to_string(k + 1) + " is not a finite number";
    }
  }
  if (code == 0 && type == CallDerivatives && derivativeArray) {
    const int n = inputElementCount;
    for (int i = 0; code == 0 && i < outputElementCount; ++i)
      for (int j = 0; j < n; ++j)
        if (InputValueIsFree(j) && !std::isfinite(derivativeArray[i * n + j])) {
          code = kvt::kProcBadOutput;
          why = "the derivative of output element " + std::to_string(i + 1) + " by input value " +
                std::to_string(j + 1) + " is not a finite number";
          break;
        }
  }
  if (code < 0) {
    ForgetLastCall();
    if (report) kvt::Diagnose(RoutineText() + " failed: " + why);
    return code;
  }
  m_lastCall = type;
  if (report && !note.empty()) kvt::Diagnose(RoutineText() + ": " + WithInputMembers(note));
  return 0;
}

// Works in two steps around the routine's call. With takeOver false it makes room for the
// derivative matrix and the cache; with true it moves the derivatives just computed into the
// cache, with their sign turned.
void KX_ProcedureType::HandleDerivatives(bool takeOver) {
  const int n = inputElementCount;
  if (!takeOver) {
    if (static_cast<long long>(outputElementCount) * n > kMaxDerivativeEntries) {
      StorageFault("no storage for the routine's derivatives");
      return;
    }
    derivativeLength = outputElementCount * n;
    // No outputs or no input values: there is nothing to store, and that is not a fault.
    if (derivativeLength == 0) return;
    if (!derivativeArray) derivativeArray = AllocateZeroed<double>(static_cast<std::size_t>(derivativeLength));
    if (!derivativeArray || !EnsureDerivativeCache()) StorageFault("no storage for the routine's derivatives");
    return;
  }
  if (!derivativeArray || !derivativeCache || m_cacheLength < derivativeLength) return;
  // The equation is output variable minus routine output, so its derivative by an input is the
  // negative of the routine's: 2.5 is cached as -2.5. Both matrices are row by row, with output i
  // and input value j at i * n + j.
  for (int i = 0; i < outputElementCount; ++i)
    for (int j = 0; j < n; ++j) derivativeCache[i * n + j] = InputValueIsFree(j) ? -derivativeArray[i * n + j] : 0.0;
}

// Made on first use and kept. On failure the length is set back to 0, so tests of m_cacheLength
// against derivativeLength do not see room that is not there.
double* KX_ProcedureType::EnsureDerivativeCache() {
  if (!derivativeCache) {
    if (static_cast<long long>(outputElementCount) * inputElementCount > kMaxDerivativeEntries) return nullptr;
    m_cacheLength = outputElementCount * inputElementCount;
    derivativeCache = AllocateZeroed<double>(static_cast<std::size_t>(m_cacheLength));
    if (!derivativeCache) m_cacheLength = 0;
  }
  return derivativeCache;
}

// Fills a field of 40 characters, padded with blanks and without a closing zero: \"ABC\" is
// followed by 37 blanks, and a longer text is cut. The field is written only when it differs,
// which marks the call as needed.
bool KX_ProcedureType::PackStr(char* field, const char* text) {
  char padded[kTextField];
  std::memset(padded, ' ', sizeof padded);
  if (text) {
    std::size_t n = std::min(std::strlen(text), sizeof padded);
    std::memcpy(padded, text, n);
  }
  if (std::memcmp(field, padded, sizeof padded) != 0) {
    std::memcpy(field, padded, sizeof padded);
    callNeeded = true;
  }
  // The flag covers all packing so far and not just this field: once an earlier argument changed,
  // an unchanged one still returns true.
  return callNeeded;
}

// The array forms read their variables from variableCursor on, never past the
// inputs of the list.
bool KX_ProcedureType::PackStringArray(char* block, int sizes, const int* size) {
  long n = Elements(sizes, size);
  KX_VarParam** end = variableList ? variableList + m_inputCapacity : nullptr;
  for (long e = 0; e < n && variableCursor && variableCursor < end; ++e)
    PackStr(block + e * kTextField, (*variableCursor++)->String());
  return callNeeded;
}

bool KX_ProcedureType::PackRealArray(double* block, int sizes, const int* size) {
  long n = Elements(sizes, size);
  KX_VarParam** end = variableList ? variableList + m_inputCapacity : nullptr;
  for (long e = 0; e < n && variableCursor && variableCursor < end; ++e) {
    double x = (*variableCursor++)->Real();
    // Written as a negated equality so that a NaN, which equals nothing, counts as changed at each
    // packing and the routine is called again.
    if (!(block[e] == x)) {
      block[e] = x;
      callNeeded = true;
    }
  }
  return callNeeded;
}

// Integers are compared and stored with memcpy by bytes, so the block needs no int alignment and
// may lie in storage allocated as doubles.
bool KX_ProcedureType::PackIntegerArray(int* block, int sizes, const int* size) {
  long n = Elements(sizes, size);
  KX_VarParam** end = variableList ? variableList + m_inputCapacity : nullptr;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(block);
  for (long e = 0; e < n && variableCursor && variableCursor < end; ++e) {
    int x = (*variableCursor++)->Integer(), old = 0;
    std::memcpy(&old, bytes + e * sizeof(int), sizeof(int));
    if (old != x) {
      std::memcpy(bytes + e * sizeof(int), &x, sizeof(int));
      callNeeded = true;
    }
  }
  return callNeeded;
}

KX_UpdateController* KX_ProcedureType::UpdateController() const { return kvt::TheRegistry().controller; }

// Gives -1 for a constant argument recorded with a negative variable index, and for a j outside
// the recorded values.
int KX_ProcedureType::InputValueVariable(int j) const {
  return j >= 0 && j < static_cast<int>(m_inputValues.size()) ? m_inputValues[static_cast<std::size_t>(j)].variable
                                                              : -1;
}

bool KX_ProcedureType::InputValueIsFree(int j) const {
  return j >= 0 && j < static_cast<int>(m_inputValues.size()) && m_inputValues[static_cast<std::size_t>(j)].free;
}

KX_VarParam* KX_ProcedureType::InputVariable(int k) const {
  return variableList && k >= 0 && k < m_inputCapacity ? variableList[k] : nullptr;
}

// By default no position is mapped to variables, so InputMember gives an empty name and
// WithInputMembers leaves messages as they are. A derived class that overrides it gives the first
// variable and their count.
bool KX_ProcedureType::InputPositionVariables(int, int&, int&) const { return false; }

namespace {
// The member a variable is part of: an array's element ("VOLFLOWTABE(1,6)"
// under B1) by its array's full name, any other variable by its own.
std::string MemberOf(const KX_VarParam& v) {
  std::string full = v.FullName();
  const std::string& name = v.Name();
  const std::size_t index = name.find('(');
  if (index == std::string::npos || full.size() < name.size() ||
      full.compare(full.size() - name.size(), name.size(), name) != 0)
    return full;
  full.resize(full.size() - (name.size() - index));
  return full;
}
}  // namespace

// Names the model member behind an input position counted from 0. A single variable gives its full
// name, index included; several give their array's name only if all of them belong to the same
// array. An empty string means that no one name fits.
std::string KX_ProcedureType::InputMember(int position) const {
  int first = 0, count = 0;
  if (!InputPositionVariables(position, first, count) || count < 1) return std::string();
  const KX_VarParam* alone = InputVariable(first);
  if (!alone) return std::string();
  if (count == 1) return alone->FullName();
  const std::string member = MemberOf(*alone);
  for (int k = first + 1; k < first + count; ++k) {
    const KX_VarParam* v = InputVariable(k);
    if (!v || MemberOf(*v) != member) return std::string();
  }
  return member;
}

// Adds the member's name after each \"input N\" of a routine's message. If input 2 is B1.T, \"bad
// input 2\" becomes \"bad input 2 (B1.T)\", and \"(input 2)\" becomes \"(input 2, B1.T)\" to avoid
// a bracket within a bracket.
std::string KX_ProcedureType::WithInputMembers(const std::string& text) const {
  static const std::string kWord = "input ";
  std::string out;
  std::size_t from = 0;
  const auto digit = [&](std::size_t k) {
    return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
  };
  for (std::size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at + 1)) {
    // The word alone ("input", not "output"), then the position's digits.
    if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) continue;
    // The limit below stops reading once the number reaches 100000, so it cannot overflow an int.
    // A digit left over then fails the end-of-word test and the text is passed over.
    std::size_t end = at + kWord.size();
    int number = 0;
    while (digit(end) && number < 100000) number = number * 10 + (text[end++] - '0');
    // The number ends the word: not "input 5x", "input 3.5" or a number
    // too long to be a position.
    if (end == at + kWord.size() || (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ||
        (end < text.size() && text[end] == '.' && digit(end + 1)))
      continue;
    // Messages count positions from 1, InputMember from 0.
    const std::string member = InputMember(number - 1);
    if (member.empty()) continue;
    out.append(text, from, end - from);
    out += at > 0 && text[at - 1] == '(' ? ", " + member : " (" + member + ")";
    from = end;
  }
  // Each insertion moves \"from\" beyond the start, so 0 means that nothing was added.
  if (from == 0) return text;
  out.append(text, from, std::string::npos);
  return out;
}

// Lists the output first and then the free inputs in argument order, the same order as the entries
// of a row from JacobianRow. A variable passed as two free input values is listed twice, once for
// each derivative.
void KX_ProcedureType::PatternVariables(int element, std::vector<KX_VarParam*>& out) const {
  out.clear();
  KX_VarParam* output = OutputVar(element);
  if (!output) return;
  out.push_back(output);
  for (const InputValue& v : m_inputValues)
    if (v.free && v.variable >= 0) out.push_back(InputVariable(v.variable));
}

// Gives a readable form such as \"B1.H - LIB.CALC(B1.T, 2.5)\": variables by full name, constants
// by their recorded text, and \"?\" for a variable that was not stored.
std::string KX_ProcedureType::DescribeEquation(int element, const std::string& outputLabel) const {
  KX_VarParam* output = OutputVar(element);
  std::string s =
      (output ? output->FullName() : std::string("?")) + " - " + DLLName() + "." + ProcedureName() + outputLabel + "(";
  bool first = true;
  for (const InputValue& v : m_inputValues) {
    KX_VarParam* var = v.variable >= 0 ? InputVariable(v.variable) : nullptr;
    s += (first ? "" : ", ") + (v.variable >= 0 ? (var ? var->FullName() : std::string("?")) : v.constant);
    first = false;
  }
  return s + ")";
}

// Turns the counts of the first argument pass into storage. The capacities fixed here are the
// bounds that StoreInputVariable and StoreOutputVariable check, so the counts must be complete
// before. It may run again: the old workspace and list are freed first, and stored variables have
// to be stored anew.
bool KX_ProcedureType::FinalizeConstruction(int firstOutputSlot, int totalSlots) {
  m_rowsBlock.clear();
  ForgetCachePoint();
  MyFree(workspace);
  MyFree(variableList);
  workspace = nullptr;
  variableList = variableCursor = nullptr;
  m_firstOutputSlot = firstOutputSlot;
  m_totalSlots = totalSlots;
  m_inputCapacity = inputVariableCount;
  m_outputCapacity = outputElementCount;
  outputCount = outputElementCount;
  workspace = AllocateZeroed<double>(static_cast<std::size_t>(std::max(totalSlots, 0)));
  variableList = AllocateZeroed<KX_VarParam*>(static_cast<std::size_t>(m_inputCapacity + m_outputCapacity));
  if (!workspace || !variableList) {
    StorageFault("no storage for the argument slots and variables");
    return false;
  }
  variableCursor = variableList;
  m_finalized = true;
  return true;
}

// The order of these calls defines the input value index j used for the derivative columns, so
// they must follow the order of the arguments.
void KX_ProcedureType::RecordInputValue(int variable, bool free, const char* constantText) {
  ForgetCachePoint();
  m_inputValues.push_back(InputValue{variable, free, constantText ? constantText : ""});
}

bool KX_ProcedureType::StoreInputVariable(int k, KX_VarParam& v) {
  ForgetCachePoint();
  // Also refuses a call before FinalizeConstruction, when there is no list yet. The pointer is
  // kept without ownership, so the variable must outlive its use here.
  if (!variableList || k < 0 || k >= m_inputCapacity) {
    RegistrationFault("input variable " + v.FullName() + " given beyond the " + std::to_string(m_inputCapacity) +
                      " the first argument pass gave");
    return false;
  }
  variableList[k] = &v;
  return true;
}

bool KX_ProcedureType::StoreOutputVariable(int k, KX_VarParam& v) {
  ForgetCachePoint();
  if (!variableList || k < 0 || k >= m_outputCapacity) {
    RegistrationFault("output variable " + v.FullName() + " given beyond the " + std::to_string(m_outputCapacity) +
                      " output elements the first argument pass gave");
    return false;
  }
  variableList[m_inputCapacity + k] = &v;
  return true;
}

void KX_ProcedureType::RegistrationFault(const std::string& what) {
  ForgetCachePoint();
  // The first fault is kept, as later ones often follow from it; each is still reported.
  if (m_fault == 0) m_fault = kvt::kProcBadArguments;
  kvt::Diagnose(RoutineText() + ": argument list refused: " + what);
}

void KX_ProcedureType::StorageFault(const std::string& what) {
  ForgetCachePoint();
  if (m_fault == 0) m_fault = kvt::kProcNoStorage;
  kvt::Diagnose(RoutineText() + ": " + what);
}

void KX_ProcedureType::ReportFailure(const std::string& what) const { kvt::Diagnose(RoutineText() + ": " + what); }

void KX_ProcedureType::WriteBack(KX_VarParam& variable, double value, KX_Value& cell) {
  // Marks this routine call as one that changed its inputs, so NoteDerivativesPoint will not claim
  // that the cached derivatives belong to the inputs as they now stand.
  m_wroteBackCall = m_calls;
  if (variable.IsDefaultAssignment()) {
    cell.ResetValue(value);
    variable.Assign(&cell);
  } else {
    variable.SetCurrentValue(value);
  }
  // The controller is told last, when the variable already holds its new value.
  if (KX_UpdateController* c = UpdateController()) c->VariableChanged(variable, false);
}

void KX_ProcedureType::WriteBack(KX_VarParam& variable, const char* text, KX_Value& cell) {
  m_wroteBackCall = m_calls;
  // A text can only be assigned.
  cell.ResetValue(text);
  variable.Assign(&cell);
  if (KX_UpdateController* c = UpdateController()) c->VariableChanged(variable, false);
}

// ---------------------------------------------------------------- registration interface

KX_DynamicProcExtensions::~KX_DynamicProcExtensions() = default;

// ---------------------------------------------------------------- procedure equations

KX_ProcedureEquationType::KX_ProcedureEquationType(KX_ProcedureType* procedure, int element, int equationId,
                                                   KX_ModelType* owner, const char* label, int count, int equationFlag,
                                                   const char* outputLabel)
    : m_procedure(procedure),
      m_element(element),
      m_equationId(equationId),
      m_owner(owner),
      m_label(label ? label : ""),
      m_count(count),
      m_flag(equationFlag),
      m_outputLabel(outputLabel ? outputLabel : "") {
  // The equation shares the procedure with the other equations of its outputs; this reference
  // keeps it alive until the destructor releases it.
  if (m_procedure) m_procedure->AddRef();
}

KX_ProcedureEquationType::~KX_ProcedureEquationType() {
  if (m_procedure) m_procedure->Release();
}

bool KX_ProcedureEquationType::EquationResidual(double& residual) {
  if (!m_procedure) return false;
  const int m = m_procedure->OutputCount();
  // Elements count from 1 here, while the row and pattern calls below take them from 0, hence the
  // m_element - 1.
  if (m_element < 1 || m_element > m) return false;
  // The procedure's residuals, all of them (most procedures have a few
  // outputs: their room on the stack, not taken from the heap at each call).
  constexpr int kOnStack = 16;
  double onStack[kOnStack] = {};
  std::vector<double> onHeap;
  if (m > kOnStack) onHeap.assign(static_cast<std::size_t>(m), 0.0);
  double* r = m > kOnStack ? onHeap.data() : onStack;
  int i = 0;
  // On failure the caller's residual is left untouched.
  if (m_procedure->Residuals(r, i) < 0) return false;
  residual = r[m_element - 1];
  // Has to come right after the residuals, while the inputs are still those the routine was called
  // with. JacobianRow can then serve the rows without another call.
  m_procedure->NoteDerivativesPoint();
  return true;
}

// A false return leaves the row empty.
bool KX_ProcedureEquationType::EquationDerivatives(std::vector<double>& row) {
  row.clear();
  return m_procedure && m_procedure->JacobianRow(m_element - 1, row);
}

// Values compared as the packing compares them: a NaN is never the same.
bool KX_ProcedureType::InputPoint::operator==(const InputPoint& other) const {
  if (variables != other.variables || values.size() != other.values.size() || texts != other.texts) return false;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (!(values[k] == other.values[k])) return false;
  return true;
}

// Records everything the routine's result can depend on: which variables are listed, their numbers
// and their texts. The vectors are reused, so repeated readings of the same size need no new
// storage.
void KX_ProcedureType::ReadInputPoint(InputPoint& point) const {
  const std::size_t n = variableList ? static_cast<std::size_t>(std::max(m_inputCapacity, 0)) : 0;
  point.variables.resize(n);
  point.values.resize(n);
  point.texts.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const KX_VarParam* v = variableList[k];
    point.variables[k] = v;
    point.values[k] = v ? v->NumericValue() : 0.0;
    const char* text = v ? v->String() : nullptr;
    if (text && *text) point.texts.append(text);
    // The zero closes each text, an empty one too. Without it \"AB\", \"C\" and \"A\", \"BC\"
    // would look the same.
    point.texts.push_back('\0');
  }
}

// What ReadInputPoint and the comparison of the two points give, without
// the copy: the texts are compared one by one, as each ends at its zero.
bool KX_ProcedureType::InputsAt(const InputPoint& point) const {
  const std::size_t n = variableList ? static_cast<std::size_t>(std::max(m_inputCapacity, 0)) : 0;
  if (point.variables.size() != n || point.values.size() != n) return false;
  const char* texts = point.texts.c_str();
  const char* end = texts + point.texts.size();
  for (std::size_t k = 0; k < n; ++k) {
    const KX_VarParam* v = variableList[k];
    if (v != point.variables[k]) return false;
    // A NaN input never matches, so the rows are computed again each time instead of being reused.
    if (!((v ? v->NumericValue() : 0.0) == point.values[k])) return false;
    const char* text = v ? v->String() : nullptr;
    if (texts >= end || std::strcmp(texts, text ? text : "") != 0) return false;
    texts += std::strlen(texts) + 1;
  }
  // Only a point with no text left over is the same.
  return texts == end;
}

void KX_ProcedureType::NoteDerivativesPoint() {
  // Only a call since the last note can have moved the cache; a call that
  // gave values alone (a routine differentiated by differences) leaves no
  // derivatives to take. Where the routine writes its inputs back, or is
  // handed its outputs, the inputs read do not say what it computed from.
  if (m_cacheCalls == m_calls || !LastCall(CallDerivatives)) return;
  if (m_wroteBackCall == m_calls || PostsetInputs() || PresetOutputs()) {
    ForgetCachePoint();
    return;
  }
  ReadInputPoint(m_cacheAt);
  // The noted point is good for this call count only: the next judged call raises m_calls and so
  // outdates it.
  m_cacheCalls = m_calls;
}

// The rows Jacobian gives from the cache where its call needs no routine
// call: the output's unit entry, then each free input value's derivative.
void KX_ProcedureType::RowsFromCache() {
  const int m = OutputCount();
  const int free = FreeInputCount();
  const int n = inputElementCount;
  const std::size_t width = 1 + static_cast<std::size_t>(free);
  m_rowsBlock.resize(static_cast<std::size_t>(m) * width);
  for (int k = 0; k < m; ++k) {
    double* out = m_rowsBlock.data() + static_cast<std::size_t>(k) * width;
    out[0] = 1.0;
    int c = 0;
    for (int j = 0; j < n && c < free; ++j)
      if (InputValueIsFree(j)) out[1 + c++] = derivativeCache[k * n + j];
    while (c < free) out[1 + c++] = 0.0;
  }
}

// Gives row k, counted from 0, of a block computed for all outputs at once. The first equation
// asked at a new point fills the block, and the others copy their part for as long as InputsAt
// finds the inputs unchanged. False means a bad index or a failed Jacobian.
bool KX_ProcedureType::JacobianRow(int k, std::vector<double>& row) {
  row.clear();
  const int m = OutputCount();
  // One entry for the output and one for each free input. With 2 outputs and 3 free inputs the
  // width is 4, the block has 8 entries, and row 1 starts at entry 4.
  const std::size_t width = 1 + static_cast<std::size_t>(FreeInputCount());
  if (k < 0 || k >= m) return false;
  if (m_rowsBlock.size() != static_cast<std::size_t>(m) * width || !InputsAt(m_rowsAt)) {
    // Where the routine's last call gave its derivatives with its values at
    // this very point (the residual's call just before), they are in the
    // cache: asking again would call a routine that is called at every
    // evaluation a second time for the same numbers.
    const bool cached = m_cacheCalls == m_calls && LastCall(CallDerivatives) && FaultCode() == 0 && derivativeArray &&
                        derivativeCache && m_cacheLength >= derivativeLength && !PostsetInputs() && !PresetOutputs() &&
                        InputsAt(m_cacheAt);
    if (cached) {
      RowsFromCache();
      m_rowsAt = m_cacheAt;
    } else {
      m_rowsBlock.assign(static_cast<std::size_t>(m) * width, 0.0);
      int i = 0;
      if (Jacobian(m_rowsBlock.data(), i) < 0) {
        // Without this a half-filled block of the right size could pass for a good one at the next
        // request.
        m_rowsBlock.clear();
        return false;
      }
      // The point after the calls: a routine that writes its inputs back may
      // have moved them.
      ReadInputPoint(m_rowsAt);
    }
  }
  const auto start = m_rowsBlock.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(k) * width);
  row.assign(start, start + static_cast<std::ptrdiff_t>(width));
  return true;
}

std::string KX_ProcedureEquationType::Describe() const {
  return m_procedure ? m_procedure->DescribeEquation(m_element - 1, m_outputLabel) : m_outputLabel;
}

void KX_ProcedureEquationType::EquationVariables(std::vector<KX_VarParam*>& out) const {
  out.clear();
  if (m_procedure) m_procedure->PatternVariables(m_element - 1, out);
}

// ---------------------------------------------------------------- the model's side of procedure calls

void KX_ModelType::AddProcExpression(KX_ProcedureType* procedure, int element, int index, const char* label) {
  std::string what =
      std::string("AddProcExpression (") + (label ? label : "") + ", element " + std::to_string(element) + ")";
  // The expression must refer to the procedure equation added last. On any other index nothing
  // changes but the report.
  if (m_equations.empty() || !m_equations.back().procedure || m_equations.back().index != index) {
    kvt::Diagnose(FullName() + ": " + what + " addressed to equation " + std::to_string(index) +
                  ", which is not the procedure equation just added");
    return;
  }
  auto* equation = dynamic_cast<KX_ProcedureEquationType*>(m_equations.back().procedure);
  if (!equation || equation->Procedure() != procedure || equation->Element() != element)
    kvt::Diagnose(FullName() + ": " + what + " does not match the equation it is addressed to");
  // Makes that equation the current one. A mismatch of procedure or element has been reported
  // above but does not stop this.
  m_current = static_cast<int>(m_equations.size()) - 1;
}

// Records a finished call together with the equations that belong to it, and reports when their
// number differs from the procedure's output elements. The record is kept even then.
void KX_ModelType::AddProcCall(KX_ProcedureType* procedure, int group) {
  CloseEquation();
  m_stLastGroup = std::max(m_stLastGroup, group);
  kvt::ProcedureCallRecord record;
  record.procedure = procedure;
  record.group = group;
  if (procedure) {
    // The equations added since the last call join the index; the call's
    // own are then found in it at once.
    for (; m_procedureEquationsSeen < m_equations.size(); ++m_procedureEquationsSeen) {
      auto* equation = dynamic_cast<KX_ProcedureEquationType*>(m_equations[m_procedureEquationsSeen].procedure);
      if (!equation) continue;
      kvt::ProcedureCallRecord& tally = m_procedureEquations[equation->Procedure()];
      ++tally.equations;
      tally.label = equation->Label();
      tally.callSite = equation->EquationId();
      tally.flag = equation->EquationFlag();
    }
    auto found = m_procedureEquations.find(procedure);
    if (found != m_procedureEquations.end()) {
      record.equations = found->second.equations;
      record.label = found->second.label;
      record.callSite = found->second.callSite;
      record.flag = found->second.flag;
    }
    if (record.equations != procedure->OutputElementCount())
      kvt::Diagnose(FullName() + ": procedure call " + procedure->ProcedureName() + " handed over with " +
                    std::to_string(record.equations) + " equations for " +
                    std::to_string(procedure->OutputElementCount()) + " output elements");
  }
  m_procedureCalls.push_back(record);
  if (procedure) procedure->AddRef();  // once the list holds it, which releases it
}

// Gives back the references taken in AddProcCall. The list is emptied at once, so a second call
// releases nothing twice.
void KX_ModelType::ReleaseProcedureCalls() {
  for (auto& r : m_procedureCalls)
    if (r.procedure) r.procedure->Release();
  m_procedureCalls.clear();
}
