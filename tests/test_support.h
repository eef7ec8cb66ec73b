// What the tests share: a clean host session per test; driving a type
// through the host's sequence (alone, inside a container of the test's own,
// or inside a holder of the members a submodel's externals name) and solving
// it; the host's records in readable forms (members with their class and
// description, assignment statements, labels with groups and nonzeros,
// trees in infix and in prefix with EOp codes, residuals); doubles of the
// base library's routines; and runs of the inspector.
#pragma once
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "inspector/reference_cases.h"
#include "kvt_driver.h"
#include "kvt_procedures.h"
#include "kvt_routines.h"
#include "kvt_solver.h"
#include "kvtexp.h"
#include "members/arrays.h"

namespace testing_support {

// The bytes this process has read so far, from files, devices and pipes
// alike (the kernel's count, rchar of /proc/self/io; -1 where there is
// none): what a call reads is the difference across it, its own reading
// of the count (a few hundred bytes) besides.
inline long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}
// What BytesRead's difference holds besides what was read between: the
// count's own reading.
constexpr long long kBytesReadOverhead = 512;

using Settings = std::vector<std::pair<std::string, std::string>>;

// ---------------------------------------------------------------- session and diagnostics

// Every diagnostic the host recorded, one a line.
inline std::string AllDiagnostics() {
  std::string all;
  for (const auto& d : kvt::Diagnostics()) all += d + "\n";
  return all;
}

// True when some diagnostic contains the text.
inline bool Diagnosed(const std::string& text) {
  for (const auto& d : kvt::Diagnostics())
    if (d.find(text) != std::string::npos) return true;
  return false;
}

// Every test starts from an empty host session.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { kvt::ResetSession(); }
  void TearDown() override { kvt::FailNthAllocation(0); }

  static std::vector<std::string> Diagnostics() { return kvt::Diagnostics(); }
  static std::string AllDiagnostics() { return testing_support::AllDiagnostics(); }
};

// ---------------------------------------------------------------- settings

// A number as a setting's text, exactly (it reads back as the same double).
inline std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Settings that give a variable a value and fix it.
inline void Fix(Settings& s, const std::string& name, double value) {
  s.emplace_back(name, Number(value));
  s.emplace_back(name + ".SPEC", "Fixed");
}

// Fixes a variable at a value.
inline void Fix(KX_REALVARIABLE& v, double value) {
  v.SetNumericValue(value);
  v.SPEC().Set(KX_FIXED);
}

// The settings as paths below the container that holds the object as "B1".
inline Settings Inside(const Settings& settings) {
  Settings out;
  for (const auto& s : settings) out.emplace_back("B1." + s.first, s.second);
  return out;
}

// ---------------------------------------------------------------- members

// The class name of an object as its declaration writes it.
template <class T>
std::string ClassName(const T& object) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string s = status == 0 && name ? name : typeid(object).name();
  std::free(name);
  return s;
}

// One registered member: "NAME [class] description" ("-" for none).
inline std::vector<std::string> Members(const KX_Container& c) {
  std::vector<std::string> out;
  for (const KX_Containable* m : c.Properties())
    out.push_back(m->Name() + " [" + ClassName(*m) + "] " + (m->HasDescription() ? m->Description() : "-"));
  return out;
}

// Registered member names, in order.
inline std::vector<std::string> MemberNames(const KX_Container& c) {
  std::vector<std::string> names;
  for (const KX_Containable* m : c.Properties()) names.push_back(m->Name());
  return names;
}

// Names of the members a type registered after those of its generic base.
inline std::vector<std::string> OwnMembers(const KX_Container& c, std::size_t baseMembers) {
  const auto all = MemberNames(c);
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(baseMembers, all.size())),
                                  all.end());
}

// The description a member was registered with ("-" when none).
inline std::string DescriptionOf(const KX_Container& c, const char* name) {
  const KX_Containable* m = c.FindProperty(name);
  if (!m) return "(missing)";
  return m->HasDescription() ? m->Description() : "-";
}

// The elements of a set, integers ascending.
inline std::vector<int> Elements(const KX_SetValue& set) {
  std::vector<int> out;
  for (KX_IntegerSetIter it(set); it.Next();) out.push_back(it.v());
  return out;
}

// ---------------------------------------------------------------- names and numbers

// A name below the driven object, without the object's own name and without
// the double quotes of element indices: "Z(A,1)".
inline std::string Relative(const std::string& full, const std::string& top) {
  std::string s = full.compare(0, top.size() + 1, top + ".") == 0 ? full.substr(top.size() + 1) : full;
  std::string out;
  for (char ch : s)
    if (ch != '"') out += ch;
  return out;
}

// A text with the names below the driven object made relative to it.
inline std::string RelativeText(std::string text, const std::string& top) {
  const std::string prefix = top + ".";
  for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
  std::string out;
  for (char ch : text)
    if (ch != '"') out += ch;
  return out;
}

// Shortest decimal text that reads back as the same double.
inline std::string RealText(double x) {
  char buf[40];
  const bool plain = std::fabs(x) >= 1e-4 && std::fabs(x) < 1e15;  // no exponent wanted
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    if (std::strtod(buf, nullptr) == x && !(plain && std::string(buf).find('e') != std::string::npos)) break;
  }
  return buf;
}

// ---------------------------------------------------------------- assignments

// The assignment records: "statement target[.PROPERTY] := value (form)",
// targets below the driven object `top`.
inline std::vector<std::string> Statements(const std::string& top) {
  std::vector<std::string> out;
  for (const auto& r : kvt::Assignments()) {
    std::string target = Relative(r.target, top) + (r.property.empty() ? "" : "." + r.property);
    out.push_back(std::to_string(r.statement) + " " + target + " := " + r.value + " (" + r.form + ")");
  }
  return out;
}

// The statement numbers of the recorded assignments, in order.
inline std::vector<int> Statements() {
  std::vector<int> out;
  for (const auto& a : kvt::Assignments()) out.push_back(a.statement);
  return out;
}

// The recorded assignments as "target[.property]" -> (statement, value), the
// last record of each target, the prefix taken off the targets below it.
inline std::map<std::string, std::pair<int, std::string>> LastAssignments(const std::string& prefix) {
  std::map<std::string, std::pair<int, std::string>> out;
  for (const auto& a : kvt::Assignments()) {
    std::string key = a.target + (a.property.empty() ? "" : "." + a.property);
    if (key.rfind(prefix, 0) == 0) key = key.substr(prefix.size());
    out[key] = {a.statement, a.value};
  }
  return out;
}

// How many recorded assignments carry this statement number; with `below`,
// only those whose target's full name begins with it ("H.B1."), leaving out
// the named structure instances driven with the object.
inline int CountStatement(int statement, const std::string& below = "") {
  int n = 0;
  for (const auto& a : kvt::Assignments()) n += a.statement == statement && a.target.rfind(below, 0) == 0 ? 1 : 0;
  return n;
}

// The last recorded assignment to a target (full name) and property.
inline const kvt::AssignmentRecord* LastAssignment(const std::string& target, const std::string& property = "") {
  const kvt::AssignmentRecord* found = nullptr;
  for (const auto& a : kvt::Assignments())
    if (a.target == target && a.property == property) found = &a;
  return found;
}

// Assignments recorded for one statement number, as "target[.property]=value".
inline std::vector<std::string> AssignmentsOf(int statement) {
  std::vector<std::string> out;
  for (const auto& a : kvt::Assignments())
    if (a.statement == statement)
      out.push_back(a.target + (a.property.empty() ? "" : "." + a.property) + "=" + a.value);
  return out;
}

// The value forms of one statement's assignments ("int", "double", "text" ...).
inline std::vector<std::string> FormsOf(int statement) {
  std::vector<std::string> out;
  for (const auto& a : kvt::Assignments())
    if (a.statement == statement) out.push_back(a.form);
  return out;
}

// ---------------------------------------------------------------- equations

// Infix forms of an object's equations, "label: tree".
inline std::vector<std::string> EquationTexts(const KX_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) out.push_back(e.label + ": " + kvt::PrintTree(e.tree));
  return out;
}

// The infix tree of every equation sent with this label.
inline std::vector<std::string> WithLabel(const KX_ModelType& m, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations())
    if (e.label == label) out.push_back(kvt::PrintTree(e.tree));
  return out;
}

// The labels sent, in order.
inline std::vector<std::string> Labels(const KX_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) out.push_back(e.label);
  return out;
}

// Index just past the subtree of a host tree that starts at `at`: after its
// operands, a run's up to and past its end mark.
inline std::size_t SubtreeEnd(const kvt::Tree& tree, std::size_t at) {
  if (at >= tree.size()) return tree.size();
  const kvt::TreeNode& n = tree[at];
  if (n.kind != kvt::TreeNode::Op) return at + 1;
  bool known = false;
  const int arity = EOpArity(n.op, known);
  std::size_t next = at + 1;
  if (arity < 0) {
    while (next < tree.size() && !(tree[next].kind == kvt::TreeNode::Op && tree[next].op == OpEndList))
      next = SubtreeEnd(tree, next);
    return next + 1;
  }
  for (int k = 0; k < arity; ++k) next = SubtreeEnd(tree, next);
  return next;
}

// A tree in prefix order: operators by their EOp code, terms by name below
// the driven object, reals as numbers, integers marked "(int)".
inline std::string Prefix(const kvt::Tree& tree, const std::string& top) {
  std::string s;
  for (const auto& n : tree) {
    if (!s.empty()) s += ' ';
    switch (n.kind) {
      case kvt::TreeNode::Op:
        s += std::to_string(n.op);
        break;
      case kvt::TreeNode::Var:
        s += n.var ? Relative(n.var->FullName(), top) : "?";
        break;
      case kvt::TreeNode::Real:
        s += RealText(n.real);
        break;
      case kvt::TreeNode::Int:
        s += std::to_string(n.integer) + "(int)";
        break;
      case kvt::TreeNode::Text:
        s += "\"" + std::string(n.text) + "\"";
        break;
      case kvt::TreeNode::Index:
        s += "idx(" + std::to_string(n.integer) + ")";
        break;
    }
  }
  return s;
}

// Each sent equation as "label g<group - base>: prefix tree", a procedure's
// equation as "label g<group - base>: output - library.routine[n](inputs)".
inline std::vector<std::string> Trees(const KX_ModelType& m, int groupBase, const std::string& top) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) {
    const std::string head = e.label + " g" + std::to_string(e.group - groupBase) + ": ";
    out.push_back(head + (e.procedure ? RelativeText(e.procedure->Describe(), top) : Prefix(e.tree, top)));
  }
  return out;
}

// Each procedure call handed over: "label g<group - base> class site <call
// number> mode <mode> eq<equations>".
inline std::vector<std::string> Calls(const KX_ModelType& m, int groupBase) {
  std::vector<std::string> out;
  for (const auto& c : m.ProcedureCalls())
    out.push_back(c.label + " g" + std::to_string(c.group - groupBase) + " " +
                  (c.procedure ? ClassName(*c.procedure) : std::string("-")) + " site " + std::to_string(c.callSite) +
                  " mode " + (c.procedure ? std::to_string(c.procedure->ModeValue()) : std::string("-")) + " eq" +
                  std::to_string(c.equations));
  return out;
}

// Each announced entry as "label g<group - base> nz<nonzeros>", the label
// from the entry sent at the same place (a procedure run as
// "label g<group> eq<count>").
inline std::vector<std::string> Announced(const KX_ModelType& m, int groupBase) {
  std::vector<std::string> out;
  const auto& sent = m.Sent();
  for (std::size_t k = 0; k < m.Announced().size(); ++k) {
    const auto& e = m.Announced()[k];
    const std::string label = k < sent.size() ? sent[k].label : "?";
    const std::string g = " g" + std::to_string(e.group - groupBase);
    if (e.kind == kvt::SequenceEntry::Equation)
      out.push_back(label + g + " nz" + std::to_string(e.leaves.size()));
    else if (e.kind == kvt::SequenceEntry::Procedure)
      out.push_back(label + g + " eq" + std::to_string(e.count));
  }
  return out;
}

// The lines of several lists, in order.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The lines of Trees() of one group, in order.
inline std::vector<std::string> Group(const std::vector<std::string>& trees, int g) {
  std::vector<std::string> out;
  const std::string mark = " g" + std::to_string(g) + ":";
  for (const auto& t : trees)
    if (t.find(mark) != std::string::npos) out.push_back(t);
  return out;
}

// ---------------------------------------------------------------- residuals

// The residual of the first equation sent with this label, at the members'
// current values.
inline double ResidualOf(const KX_ModelType& m, const std::string& label) {
  for (const auto& e : m.SentEquations())
    if (e.label == label) {
      bool ok = true;
      double v = kvt::EvaluateTree(e.tree, ok);
      EXPECT_TRUE(ok) << label;
      return v;
    }
  ADD_FAILURE() << "no equation " << label;
  return std::nan("");
}

// Solves the first equation sent under `label` for the variable x by
// bisection on [lo, hi], where its residual changes sign.
inline double SolveFor(const KX_ModelType& m, const char* label, KX_VarParam& x, double lo, double hi) {
  x.SetNumericValue(lo);
  const double atLo = ResidualOf(m, label);
  for (int k = 0; k < 200 && hi - lo > 1e-15 * std::fabs(hi); ++k) {
    const double mid = 0.5 * (lo + hi);
    x.SetNumericValue(mid);
    if ((ResidualOf(m, label) > 0) == (atLo > 0))
      lo = mid;
    else
      hi = mid;
  }
  x.SetNumericValue(0.5 * (lo + hi));
  return 0.5 * (lo + hi);
}

// The residuals of the equations sent as trees, "label" -> value in order
// (the equations of procedure calls left out).
inline std::vector<std::pair<std::string, double>> TreeResiduals(const KX_ModelType& m) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& e : m.SentEquations()) {
    if (e.procedure) continue;
    bool ok = true;
    const double v = kvt::EvaluateTree(e.tree, ok);
    EXPECT_TRUE(ok) << e.label;
    out.emplace_back(e.label, v);
  }
  return out;
}

// Largest residual magnitude of the equations in force (1e300 when one
// cannot be evaluated).
inline double LargestResidual(KX_ModelType& m) {
  double worst = 0.0;
  for (const auto& r : m.EvaluateResiduals()) {
    if (!r.ok) return 1e300;
    worst = std::max(worst, std::abs(r.value));
  }
  return worst;
}

// ---------------------------------------------------------------- reference values

// The "name value" lines of a reference file under tests/reference ('#'
// starts a comment line), by name.
inline std::map<std::string, double> ReferenceValues(const std::string& file) {
  std::map<std::string, double> out;
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    double value = 0.0;
    if (words >> name >> value) out[name] = value;
  }
  return out;
}

// ---------------------------------------------------------------- driving and solving

// The value the solver left in a variable, by its full name.
inline double Solved(const kvt::SolveResult& result, const std::string& name) {
  for (const auto& v : result.variables)
    if (v.name == name) return v.value;
  ADD_FAILURE() << "no variable " << name << " in the solve";
  return std::nan("");
}

// A solve's status and message, for failure reports.
inline std::string Describe(const kvt::SolveResult& r) {
  return std::string(kvt::SolveStatusName(r.status)) + ": " + r.message;
}

// One type driven through the host's whole sequence as "B1" (or as "B1"
// inside a container of the test's own, which is then the top object), and
// solved on request.
template <class T>
struct Driven {
  std::unique_ptr<T> own;
  T* object = nullptr;
  KX_Type* driven = nullptr;  // the top object of the drive
  std::string driveName = "B1";
  kvt::DriveReport report;
  kvt::SolveResult result;  // after Solve()
  int groupBase = 0;
  std::string top = "B1";

  // Drives a free-standing instance; `before` may assign to it first.
  explicit Driven(const Settings& settings = {}, const std::function<void(T&)>& before = nullptr)
      : own(new T(true, nullptr)), object(own.get()), driven(object) {
    if (before) before(*object);
    Drive(settings);
  }
  // Drives the container that holds the instance (registered as "B1").
  template <class Holder>
  Driven(Holder& holder, T& inside, const Settings& settings) : object(&inside), driven(&holder), driveName("H") {
    top = "H.B1";
    Drive(settings);
  }
  // Drives the same objects again (after the test changed them).
  void Drive(const Settings& settings = {}) {
    kvt::DriveOptions o;
    o.settings = settings;
    report = kvt::Drive(*driven, driveName, o);
    groupBase = GroupBaseOf(*object);
  }
  // Solves the equations of the last drive for their free variables.
  const kvt::SolveResult& Solve() {
    result = kvt::Solve(report);
    return result;
  }
  std::string Describe() const { return testing_support::Describe(result); }

  int GroupBaseOf(T& m) const {
    for (const auto& r : report.objects)
      if (r.object == &m) return r.groupBefore;
    return -1;
  }
  int Equations() const {
    for (const auto& r : report.objects)
      if (r.object == object) return r.sentCount;
    return -1;
  }
  std::vector<std::string> Trees() const { return testing_support::Trees(*object, groupBase, top); }
  std::vector<std::string> Announced() const { return testing_support::Announced(*object, groupBase); }
  std::vector<std::string> Labels() const { return testing_support::Labels(*object); }
  std::vector<std::string> Calls() const { return testing_support::Calls(*object, groupBase); }
  std::vector<std::string> Statements() const { return testing_support::Statements(top); }
};

// Names a structure in the flowsheet and drives it with user settings; its
// assignments run once more so that lists it derives from its own settings
// (a configuration's reactants and products) follow them.
inline KX_StructureType* NameStructure(KX_StructureType* s, const char* name, Settings settings) {
  EXPECT_TRUE(kvt::AddStructureInstance(name, s));
  kvt::DriveOptions o;
  o.settings = std::move(settings);
  kvt::Drive(*s, name, o);
  s->ExecuteAssignments(o.level, o.tag);
  return s;
}

// A stand-in for the model that holds a submodel: members of the test's
// choice under the names of the submodel's external members, arrays over
// the holder's component list, and the submodel itself as "B1".
class Holder {
 public:
  KX_GENERICMODEL model{true, nullptr};

  template <class T>
  T& Add(const char* name) {
    T* object = new T();
    object->AddProperty(&model, name, nullptr, KX_DirNone, false);
    m_members.emplace_back(object);
    return *object;
  }
  // An array over the holder's component names.
  template <class T>
  KX_ARRAY_S<T>& AddArray(const char* name) {
    auto& a = Add<KX_ARRAY_S<T>>(name);
    a.SetDim(static_cast<KX_STRINGSET&>(model.ComponentList));
    return a;
  }
  void Hold(KX_Type& submodel) { submodel.AddProperty(&model, "B1", nullptr, KX_DirNone, false); }
  Holder() = default;
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() {
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) delete *it;
  }

 private:
  std::vector<KX_Type*> m_members;
};

// A member of the holder, by name, as the class the test gave it.
template <class T>
T& Member(Holder& h, const char* name) {
  return *dynamic_cast<T*>(h.model.FindProperty(name));
}

// ---------------------------------------------------------------- routine doubles

// Heat capacities the stand-in property routines give, kJ/kmol/K.
struct HeatCapacities {
  double cpVap = 29.10;  // air-like ideal gas, Cp
  double cvVap = 29.10 - 8.314462618;
  double cpLiq = 75.3;  // water near 25 C
  double cpLiqPolymer = 75.3;
};
inline HeatCapacities& Capacities() {
  static HeatCapacities c;
  return c;
}

// Fortran convention: offsets counted from 1, failure flag 0 on success.
inline double In(double* in, int* offsets, int position) { return in[offsets[position] - 1]; }

// The entries the heat-capacity doubles stand for.
inline constexpr char kVapourCpEntry[] = "RQ55IF_spcpmv";
inline constexpr char kVapourCvEntry[] = "RQ55IF_spcvmv";
inline constexpr char kLiquidCpEntry[] = "RQ55IF_spcpml";
inline constexpr char kPolymerLiquidCpEntry[] = "RQ55IF_spcpmlp";

// A property routine that gives one of the heat capacities above, for the
// inputs the stand-in's routine of that entry takes.
template <double HeatCapacities::*Member, const char* Entry>
void Constant(double* in, int* inSizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
              double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  if (!kvt::StandardRoutineTakes("Ostrel", Entry, in, inSizes, out, outSizes, off, outOff, failure, control, work,
                                 workLength, d, nOut, nIn, callType))
    return;
  out[outOff[0] - 1] = Capacities().*Member;
  *failure = 0;
}

// Registers the heat-capacity routines for the life of the object, the
// capacities at their defaults (the limiter the relief methods call is the
// stand-in's own).
class BaseLibraryRoutines {
 public:
  BaseLibraryRoutines()
      : m_cpv("Ostrel", kVapourCpEntry, &Constant<&HeatCapacities::cpVap, kVapourCpEntry>),
        m_cvv("Ostrel", kVapourCvEntry, &Constant<&HeatCapacities::cvVap, kVapourCvEntry>),
        m_cpl("Ostrel", kLiquidCpEntry, &Constant<&HeatCapacities::cpLiq, kLiquidCpEntry>),
        m_cplp("Ostrel", kPolymerLiquidCpEntry, &Constant<&HeatCapacities::cpLiqPolymer, kPolymerLiquidCpEntry>) {
    Capacities() = HeatCapacities();
  }

 private:
  kvt::ScopedRoutine m_cpv, m_cvv, m_cpl, m_cplp;
};

// ---------------------------------------------------------------- the inspector

// The inspector is a native program: the 32-bit build's tests run under an
// emulator that cannot start it.
#if defined(__i386__)
#define SKIP_UNLESS_INSPECTOR_RUNS() GTEST_SKIP() << "the inspector is run by the native build's tests"
#else
#define SKIP_UNLESS_INSPECTOR_RUNS() (void)0
#endif

struct InspectorRun {
  std::string out;  // standard output and standard error
  int status = -1;  // exit status; -1 when it did not exit
};

// Runs a shell command, its standard error with its output.
inline InspectorRun RunShell(const std::string& command) {
  InspectorRun r;
  const std::string cmd = command + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

// Runs the built inspector with the arguments (a shell word list).
inline InspectorRun RunInspector(const std::string& args) {
  return RunShell(std::string("ASAN_OPTIONS=detect_leaks=0 ") + KX_INSPECTOR + " " + args);
}

// The path of a program of this build (built beside the inspector).
inline std::string ProgramOfTheBuild(const std::string& name) {
  const std::string inspector = KX_INSPECTOR;
  return inspector.substr(0, inspector.rfind('/') + 1) + name;
}

// Runs kx-column of this build with the arguments (a shell word list),
// after `environment` (a command that sets its environment, "env -u NAME"
// say; empty: none).
inline InspectorRun RunColumn(const std::string& args, const std::string& environment = std::string()) {
  return RunShell(environment + " ASAN_OPTIONS=detect_leaks=0 " + ProgramOfTheBuild("kx-column") + " " + args);
}

#ifdef KX_MODEL_LIBRARY
// The inspector on the model library alone.
inline InspectorRun InspectModel(const std::string& args) {
  return RunInspector(std::string("--library ") + KX_MODEL_LIBRARY + " " + args);
}
#endif

// The calls of operator new a run made, from the report of the inspector's
// build that counts them (tests/failing_new.cpp, under
// KX_NEW_CALLS_REPORT=1) on standard error; -1 where it gives none.
inline long long CallsOfRun(const InspectorRun& run) {
  const std::string mark = "operator new calls: ";
  const std::size_t at = run.out.rfind(mark);
  return at == std::string::npos ? -1 : std::stoll(run.out.substr(at + mark.size()));
}

#ifdef KX_INSPECTOR_STORAGE_FAILS
// Runs the inspector's build that counts its calls of operator new with the
// arguments (a shell word list): its status and output, the count last.
inline InspectorRun RunCountingInspector(const std::string& args) {
  return RunShell(std::string("ASAN_OPTIONS=detect_leaks=0 KX_NEW_CALLS_REPORT=1 ") + KX_INSPECTOR_STORAGE_FAILS + " " +
                  args);
}
#endif

// How many times `part` occurs in `all` (overlaps counted).
inline int Occurrences(const std::string& all, const std::string& part) {
  int n = 0;
  for (std::size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
  return n;
}

// The number under `name` in the "values" object of an inspector's JSON
// report; NaN when the report has none.
inline double SolvedValue(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  std::size_t at = json.find("\"values\": {");
  at = at == std::string::npos ? at : json.find(key, at);
  return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size(), nullptr);
}

}  // namespace testing_support
