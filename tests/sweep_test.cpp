// Every exported type of the model library (and the fixture types) driven
// through the host's whole sequence under its default options and under each
// value of each of its options, one option at a time: the set-up must agree
// with the expressions and the host must find nothing to report (but the
// reports a few option values are answered with). Under
// those and under the run settings that reach further statements, no
// internal index set's statement is given twice in one pass.
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "inspector/exported_types.h"
#include "inspector/externals_holder.h"
#include "kvt_links.h"
#include "kvt_varparam.h"
#include "kvtexp.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace {

struct Library {
  std::string path;
  void* handle = nullptr;
};

// Every object of the tree, and every property of its variables, says that
// it is a variable or parameter, a variable or a real variable exactly where
// a cast by its class says so (the solver reads the kinds instead of
// casting): the objects whose kind disagrees, by full name.
std::string KindsThatDisagree(const kvt::DriveReport& report) {
  std::string faults;
  auto check = [&](KX_Containable* object, const std::string& name) {
    if (AsVarParam(object) != dynamic_cast<KX_VarParam*>(object) ||
        AsVariable(object) != dynamic_cast<KX_Variable*>(object) ||
        AsRealVariable(object) != dynamic_cast<KX_REALVARIABLE*>(object))
      faults += "  the kind " + name + " records is not its class's\n";
  };
  bool copied = false;
  for (const auto& r : report.objects) {
    check(r.object, r.object->FullName());
    // The drive sizes the containers alone: every other object is a
    // variable or parameter or an array, whose SetDims is the empty one.
    if (!dynamic_cast<KX_Container*>(r.object) && !dynamic_cast<KX_VarParam*>(r.object) &&
        !dynamic_cast<KX_Matrix*>(r.object))
      faults += "  " + r.object->FullName() +
                " is no container, variable, parameter or array, and the drive sizes only containers\n";
    if (auto* real = dynamic_cast<KX_REALVARIABLE*>(r.object)) {
      check(&real->SPEC(), "the fixed-or-free property of " + real->FullName());
      check(&real->DERIVATIVE(), real->FullName() + ".DERIVATIVE");
      check(&real->LOWER(), real->FullName() + ".LOWER");
      // A copy is made by the same constructors: one a tree is enough.
      if (!copied) {
        KX_REALVARIABLE copy(*real);
        check(&copy, "a copy of " + real->FullName());
        copied = true;
      }
    }
  }
  return faults;
}

// The drive's walks read a container's members from its list and ask no
// variable or parameter but a reference member for what it contains, nor a
// container or a variable or parameter for elements: the objects it drove
// must be those, in that order, that a walk asking every object gives, and
// no object it asks nothing makes an element when asked.
std::string WalkThatAsksEveryObject(const kvt::DriveReport& report) {
  if (report.objects.empty()) return "";
  KX_Type& top = *report.objects.front().object;
  std::vector<KX_Type*> walked, waiting{&top}, instances;
  while (!waiting.empty()) {
    KX_Type* o = waiting.back();
    waiting.pop_back();
    walked.push_back(o);
    std::vector<KX_Type*> children;
    o->ContainedObjects(children);
    const bool reference = o->ReferenceKind() == KX_Containable::Reference::Structure;
    for (std::size_t k = children.size(); k-- > 0;) {
      KX_Type* c = children[k];
      // A named structure instance is visited once, however many
      // references reach it.
      if (reference && c->Owner() == nullptr) {
        if (c == &top || std::find(instances.begin(), instances.end(), c) != instances.end()) continue;
        instances.push_back(c);
      }
      waiting.push_back(c);
    }
  }
  std::string faults;
  if (walked.size() != report.objects.size()) {
    faults += "  the drive walked " + std::to_string(report.objects.size()) + " objects, a walk asking every one " +
              std::to_string(walked.size()) + "\n";
  } else {
    for (std::size_t i = 0; i < walked.size(); ++i)
      if (walked[i] != report.objects[i].object) {
        faults += "  object " + std::to_string(i) + " of the drive is " + report.objects[i].object->FullName() +
                  ", of a walk asking every one " + walked[i]->FullName() + "\n";
        break;
      }
  }
  for (KX_Type* o : walked)
    if ((o->AsContainer() || o->IsVarParam()) && o->CreateMissingElements() != 0)
      faults += "  " + o->FullName() + " made elements, which the drive never asks it for\n";
  return faults;
}

// The internal index sets are given their values in pass 0 before the
// statements that use them and in pass 1 after the last one; elements a
// statement between needs come from the runtime's provision (statement 0).
// Each statement of a set is therefore recorded at most once per pass of a
// call: the statements recorded again in the drive's last round, which
// calls each object's assignments once.
std::string IndexSetStatementsRepeated() {
  std::map<std::tuple<std::string, int, std::string>, int> seen;
  std::string faults;
  for (const auto& r : kvt::Assignments()) {
    if (r.statement == 0 || r.note.rfind("index set pass ", 0) != 0) continue;
    if (++seen[{r.target, r.statement, r.note}] == 2)
      faults += "  statement " + std::to_string(r.statement) + " of internal index set " + r.target +
                " recorded more than once in " + r.note.substr(std::string("index set ").size()) + "\n";
  }
  return faults;
}

// The run settings (`runSettings`) name components and the component lists'
// options, which the flowsheet's lists are given; they bring in components
// and connections the stand-in's data and holder do not complete, so under
// them the index sets' statements alone are judged.
std::string Drive(KX_Type* (*factory)(), kvt::DriveOptions options, int& equations, bool runSettings = false) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  if (runSettings) {
    sweep::DefineComponentLists();
    sweep::TakeListSettings(options);
  }
  KX_Type* object = factory();
  if (!object) return "factory returned null";
  // A type with external members is a submodel: it is driven inside a
  // holder that supplies them, as its own container would.
  std::string faults;
  {
    inspect::ExternalsHolder holder;
    if (holder.Hold(*object, faults)) {
      const kvt::DriveReport report = holder.Drive(*object, options);
      equations = report.equations;
      faults += IndexSetStatementsRepeated();
      if (!runSettings) {
        for (const auto& d : kvt::Diagnostics()) faults += "  " + d + "\n";
        faults += KindsThatDisagree(report);
        faults += WalkThatAsksEveryObject(report);
      }
    }
    object->Release();
  }
  return faults;
}

// The option values a type answers, over the sweep's flowsheet, with a
// report of what it leaves out (the report is the type's answer there, not
// a fault): the report each drive must give, as the faults list it.
std::string ReportOf(const std::string& type, const std::string& configuration) {
  static const std::map<std::pair<std::string, std::string>, std::string> reports = {
      // The water density of pure water, while the flowsheet's components
      // hold no water.
      {{"PACK_FLOOD", "CALC_RHOM_H2O=Yes"},
       "B1: WATERID names \"Water\", which the component list does not hold: Z_H2O has no element for it, and the "
       "statement giving it the fraction 1 is left out"},
      // Two liquids, for which the condenser has no flash.
      {{"CONDENSERVOS", "VALIDPHASES=Vapor-Liquid-Liquid"},
       "B1: VALIDPHASES \"Vapor-Liquid-Liquid\" is neither \"Vapor-Liquid\" nor \"Vapor-Liquid-FreeWater\": the "
       "condenser has no flash for it, and the statements and equations on its free-water flashes are left out"},
  };
  auto it = reports.find({type, configuration});
  return it == reports.end() ? "" : "  " + it->second + "\n";
}

}  // namespace

TEST(SweepTest, EveryTypeUnderEveryOptionValue) {
  int typesDriven = 0;
  for (const char* path : {KX_MODEL_LIBRARY, KX_FIXTURE_LIBRARY}) {
    void* handle = dlopen(path, RTLD_NOW);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const auto& type : inspect::ExportedTypes(path)) {
      if (type == "FIXBROKEN") continue;  // broken on purpose: the agreement check's own test
      auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (type + "Factory").c_str()));
      ASSERT_NE(factory, nullptr) << type;
      int equations = 0;
      EXPECT_EQ(Drive(factory, sweep::ContainerSettings(type), equations), "") << type << " under its defaults";
      ++typesDriven;
      for (const auto& configuration : sweep::OptionConfigurations(type, factory))
        EXPECT_EQ(Drive(factory, configuration.second, equations), ReportOf(type, configuration.first))
            << type << " with " << configuration.first;
      int line = 0;
      for (const auto& configuration : sweep::RunConfigurations(type))
        EXPECT_EQ(Drive(factory, configuration, equations, true), "")
            << type << " with its run settings, line " << ++line;
    }
    dlclose(handle);
  }
  EXPECT_GE(typesDriven, 4);
}
