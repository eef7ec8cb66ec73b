// Helpers of the crystallisation family's tests: registrations, assignment
// records and equations as the host recorded them.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kvt_solver.h"
#include "kvtexp.h"
#include "models/particles/pbe_model.h"
#include "test_support.h"

namespace particles_test {

// Registered member names, in order.
inline std::vector<std::string> MemberNames(const KX_Container& c) {
  std::vector<std::string> names;
  for (const KX_Containable* m : c.Properties()) names.push_back(m->Name());
  return names;
}

// The description a member was registered with ("-" when none).
inline std::string DescriptionOf(const KX_Container& c, const char* name) {
  const KX_Containable* m = c.FindProperty(name);
  if (!m) return "(missing)";
  return m->HasDescription() ? m->Description() : "-";
}

// The statement numbers of the recorded assignments, in order.
inline std::vector<int> Statements() {
  std::vector<int> out;
  for (const auto& a : kvt::Assignments()) out.push_back(a.statement);
  return out;
}

// How many recorded assignments carry this statement number.
inline int CountStatement(int statement) {
  int n = 0;
  for (const auto& a : kvt::Assignments()) n += a.statement == statement ? 1 : 0;
  return n;
}

// The last recorded assignment to a target (full name) and property.
inline const kvt::AssignmentRecord* LastAssignment(const std::string& target, const std::string& property = "") {
  const kvt::AssignmentRecord* found = nullptr;
  for (const auto& a : kvt::Assignments())
    if (a.target == target && a.property == property) found = &a;
  return found;
}

// "label: tree" of every equation sent with this label.
inline std::vector<std::string> WithLabel(const KX_ModelType& m, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations())
    if (e.label == label) out.push_back(kvt::PrintTree(e.tree));
  return out;
}

// Largest residual magnitude of the equations in force.
inline double LargestResidual(KX_ModelType& m) {
  double worst = 0.0;
  for (const auto& r : m.EvaluateResiduals()) {
    if (!r.ok) return 1e300;
    worst = std::max(worst, std::abs(r.value));
  }
  return worst;
}

}  // namespace particles_test

namespace particles_test {

// Names a configuration structure in the flowsheet and drives it with user
// settings; its assignments run once more so that its lists of reactants
// and products follow its reactions.
inline KX_StructureType* NameStructure(KX_StructureType* s, const char* name,
                                       std::vector<std::pair<std::string, std::string>> settings) {
  EXPECT_TRUE(kvt::AddStructureInstance(name, s));
  kvt::DriveOptions o;
  o.settings = std::move(settings);
  kvt::Drive(*s, name, o);
  s->ExecuteAssignments(o.level, o.tag);
  return s;
}

// A stand-in for the model that holds a submodel: members under the names of
// the submodel's external members, arrays bound to the holder's component
// list, and the submodel itself as "B1".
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
  ~Holder() {
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) delete *it;
  }

 private:
  std::vector<KX_Type*> m_members;
};

// A population balance's case: components A, B, W (liquid) and AB (solid),
// and named in the flowsheet the configuration structures CP1 (A + 2 B -> AB)
// and PSD1 (a grid of three sizes), which it returns.
inline KX_PSDGLOBAL* DefinePopulationBalanceCase() {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
  kvt::DefineComponentList("Liquid", {"A", "B", "W"});
  kvt::DefineComponentList("Solid", {"AB"});
  NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
  return static_cast<KX_PSDGLOBAL*>(NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1", {{"NSIZE", "3"}}));
}

// Drives a population balance held as "B1" by the holder "H", which gives
// it the members its external members name, with CP1 and PSD1.
inline kvt::DriveReport DrivePopulationBalance(Holder& h, KX_PBE_MODEL& m, KX_PSDGLOBAL& psd) {
  h.AddArray<KX_CONC_MOLE>("CSATURATION");
  h.AddArray<KX_FLOW_MASS_REV>("DMLDT");
  h.Add<KX_ARRAY_SI<KX_FLOW_MASS_REV>>("DMSDT").SetDim(static_cast<KX_STRINGSET&>(h.model.ComponentList), psd.PSDSET);
  h.AddArray<KX_DENS_MASS>("MT");
  h.AddArray<KX_MOLWEIGHT>("MWS");
  h.Add<KX_ARRAY_I<KX_VOLUME>>("PARTICLEVOLUME").SetDim(psd.PSDSET);
  h.Add<KX_DENS_MOL>("RHOL");
  h.AddArray<KX_REALVARIABLE>("SATURATION");
  h.AddArray<KX_FRACTION>("SOLIDVOLFRACTION");
  h.Add<KX_TEMPERATURE>("T");
  h.Add<KX_VOLUME>("VL");
  h.Hold(m);
  kvt::DriveOptions o;
  o.settings = {{"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}};
  return kvt::Drive(h.model, "H", o);
}

// Fixes a variable at a value.
inline void Fix(KX_REALVARIABLE& v, double value) {
  v.SetNumericValue(value);
  v.SPEC().Set(KX_FIXED);
}

}  // namespace particles_test
