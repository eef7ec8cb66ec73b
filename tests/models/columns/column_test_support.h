// What the column-internals tests share: a type driven through the host's
// sequence (optionally with user settings and inside a container), the
// records the host kept of it in readable forms (members with their class and
// description, assignment statements, labels with groups and the nonzeros
// announced for each, prefix trees with EOp codes), and the solve.
#pragma once
#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvt_procedures.h"
#include "kvt_solver.h"
#include "test_support.h"

namespace columns_test {

using Settings = std::vector<std::pair<std::string, std::string>>;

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

// A name below the driven object, without the object's own name and without
// the double quotes of element indices: "Z(A,1)".
inline std::string Relative(const std::string& full, const std::string& top) {
  std::string s = full.compare(0, top.size() + 1, top + ".") == 0 ? full.substr(top.size() + 1) : full;
  std::string out;
  for (char ch : s)
    if (ch != '"') out += ch;
  return out;
}

// The assignment records: "statement target[.PROPERTY] := value (form)".
inline std::vector<std::string> Statements(const std::string& top) {
  std::vector<std::string> out;
  for (const auto& r : kvt::Assignments()) {
    std::string target = Relative(r.target, top) + (r.property.empty() ? "" : "." + r.property);
    out.push_back(std::to_string(r.statement) + " " + target + " := " + r.value + " (" + r.form + ")");
  }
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

// A tree in prefix order: operators by their EOp code, terms by name below
// the driven object, reals as numbers, integers marked "(int)".
inline std::string Prefix(const kvt::Tree& tree, const std::string& top) {
  std::string s;
  for (const auto& n : tree) {
    if (!s.empty()) s += ' ';
    switch (n.kind) {
      case kvt::TreeNode::Op: s += std::to_string(n.op); break;
      case kvt::TreeNode::Var: s += n.var ? Relative(n.var->FullName(), top) : "?"; break;
      case kvt::TreeNode::Real: s += RealText(n.real); break;
      case kvt::TreeNode::Int: s += std::to_string(n.integer) + "(int)"; break;
      case kvt::TreeNode::Text: s += "\"" + std::string(n.text) + "\""; break;
      case kvt::TreeNode::Index: s += "idx(" + std::to_string(n.integer) + ")"; break;
    }
  }
  return s;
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
                  (c.procedure ? ClassName(*c.procedure) : std::string("-")) + " site " +
                  std::to_string(c.callSite) + " mode " +
                  (c.procedure ? std::to_string(c.procedure->ModeValue()) : std::string("-")) + " eq" +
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

// The labels sent, in order.
inline std::vector<std::string> Labels(const KX_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) out.push_back(e.label);
  return out;
}

// One type driven through the host's whole sequence as "B1" (or as "B1"
// inside a container of the test's own, which is then the top object).
template <class T>
struct Driven {
  std::unique_ptr<T> own;
  T* object = nullptr;
  KX_Type* driven = nullptr;  // the top object of the drive
  std::string driveName = "B1";
  kvt::DriveReport report;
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
  std::vector<std::string> Trees() const { return columns_test::Trees(*object, groupBase, top); }
  std::vector<std::string> Announced() const { return columns_test::Announced(*object, groupBase); }
  std::vector<std::string> Labels() const { return columns_test::Labels(*object); }
  std::vector<std::string> Calls() const { return columns_test::Calls(*object, groupBase); }
  std::vector<std::string> Statements() const { return columns_test::Statements(top); }
};

// The value the solver left in a variable, by its name below the driven object.
inline double Solved(const kvt::SolveResult& result, const std::string& name) {
  for (const auto& v : result.variables)
    if (v.name == name) return v.value;
  ADD_FAILURE() << "no variable " << name << " in the solve";
  return std::nan("");
}

// Settings that give a variable a value and fix it.
inline void Fix(Settings& s, const std::string& name, double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  s.emplace_back(name, buf);
  s.emplace_back(name + ".SPEC", "Fixed");
}

}  // namespace columns_test
