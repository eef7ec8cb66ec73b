#include "kvt_driver.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_links.h"
#include "kvt_procedures.h"

namespace kvt {

void ResetSession() {
  ClearDiagnostics();
  ClearAssignments();
  ClearConnections();
  ClearFlowsheet();
  ClearComponentLists();
  KX_ModelType::m_stLastGroup = 0;
  SetSimulationTime(0.0);
  ResetProcedureSettings();
}

namespace {
// Visits every object below (and including) the top object in pre-order,
// asking each for the objects it contains only when it is visited (after
// everything visited before it); visit(object, depth) may change what the
// object contains. One stack serves the whole walk.
// A named structure instance of the flowsheet, reached through a structure
// reference, is visited once (at the first reference that reaches it) and
// as a top object (depth 0): the reference does not contain it.
template <class Visit>
void WalkObjects(KX_Type& top, Visit&& visit) {
  std::vector<std::pair<KX_Type*, int>> stack{{&top, 0}};
  std::vector<KX_Type*> children;
  std::vector<KX_Type*> instances;  // named instances visited or waiting
  while (!stack.empty()) {
    auto [object, depth] = stack.back();
    stack.pop_back();
    visit(*object, depth);
    children.clear();
    object->ContainedObjects(children);
    const bool reference = object->ReferenceKind() == KX_Containable::Reference::Structure;
    for (auto c = children.rbegin(); c != children.rend(); ++c) {
      if (reference && (*c)->Owner() == nullptr) {
        if (*c == &top || std::find(instances.begin(), instances.end(), *c) != instances.end()) continue;
        instances.push_back(*c);
        stack.emplace_back(*c, 0);
      } else {
        stack.emplace_back(*c, depth + 1);
      }
    }
  }
}
}  // namespace

void CollectObjects(KX_Type& top, std::vector<KX_Type*>& out) {
  WalkObjects(top, [&](KX_Type& o, int) { out.push_back(&o); });
}

void CollectObjects(KX_Type& top, std::vector<std::pair<KX_Type*, int>>& out) {
  WalkObjects(top, [&](KX_Type& o, int depth) { out.emplace_back(&o, depth); });
}

void CollectObjects(KX_Type& top, std::vector<std::pair<KX_Type*, int>>& out, std::vector<KX_Container*>& containers) {
  WalkObjects(top, [&](KX_Type& o, int depth) {
    out.emplace_back(&o, depth);
    if (auto* c = o.AsContainer()) containers.push_back(c);
  });
}

namespace {

// Makes the elements the index sets call for, top down, asking each object
// for its children only after it has made (or destroyed) its own elements.
int CreateElementsBelow(KX_Type& top) {
  int made = 0;
  WalkObjects(top, [&](KX_Type& o, int) { made += o.CreateMissingElements(); });
  return made;
}

}  // namespace

namespace {

void DriveSequence(KX_Type& top, const std::string& name, const DriveOptions& options, DriveReport& report) {
  top.SetIdentity(name, nullptr);

  // Settings that name members of elements wait until the elements exist.
  std::vector<std::pair<std::string, std::string>> pending = options.settings;
  std::vector<std::pair<std::string, std::string>> applied;
  auto applySettings = [&](bool last) {
    std::vector<std::pair<std::string, std::string>> still;
    for (auto& s : pending) {
      std::string error;
      if (FindByPath(top, s.first) == nullptr && !last) {
        still.push_back(s);
        continue;
      }
      // A refusal is reported once: the runtime's own report of a value it
      // refused stands for it.
      const std::size_t before = Diagnostics().size();
      if (!ApplySetting(top, s.first, s.second, error, options.source)) {
        if (Diagnostics().size() == before) Diagnose("setting " + s.first + "=" + s.second + ": " + error);
        report.settingsOk = false;
      } else {
        applied.push_back(s);
      }
    }
    pending = still;
  };

  // Sizing and assignments, then the elements the index sets call for;
  // repeated while new elements appear (elements bring index sets of their
  // own), every object being sized and assigned again in each round, as the
  // host does. The record of assignments keeps the last round's. A contained
  // object is assigned one level below its container (kLevelStep per depth),
  // so that what a container assigns to its submodels' members stands over
  // the submodels' own defaults.
  applySettings(false);
  std::vector<std::pair<KX_Type*, int>> all;
  for (int round = 0; round < 8; ++round) {
    // Every reference member is bound before its owner's SetDims; the
    // binding's last walk gives the objects as they stand after it.
    BindLinks(top, all);
    const unsigned long bound = ObjectsBrought();
    ClearAssignments();
    for (auto& o : all) o.first->SetDims();
    // A contained object is sized again just before its own assignments:
    // its container's assignments (which run first) may have named other
    // structure instances for its references.
    for (auto& o : all) {
      if (o.second > 0) o.first->SetDims();
      if (auto* c = o.first->AsContainer())
        c->ExecuteAssignments(options.level - kLevelStep * o.second, options.tag);
    }
    int made = CreateElementsBelow(top);
    applySettings(false);
    // A structure reference that an assignment renamed reaches another
    // instance: everything is bound and sized again with it.
    const bool rebound = ObjectsBrought() != bound;
    if (made == 0 && !rebound) break;
    if (round == 7)
      Diagnose(made > 0 ? "elements were still being created after 8 rounds of sizing and assignments"
                        : "structure references were still reaching other instances after 8 rounds of sizing and "
                          "assignments");
  }
  applySettings(true);
  for (const auto& s : applied) {
    // Two settings may earn one warning (the two bounds of one member).
    std::string warning = SettingWarning(top, s.first, s.second);
    if (!warning.empty() && std::find(report.warnings.begin(), report.warnings.end(), warning) == report.warnings.end())
      report.warnings.push_back(warning);
  }

  std::vector<KX_Type*> objects;
  CollectObjects(top, objects);
  report.objects.resize(objects.size());
  // The records of the objects with equations (a model is a container: the
  // others are not asked for their class).
  std::vector<ObjectRecord*> models;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ObjectRecord& r = report.objects[i];
    r.object = objects[i];
    if (objects[i]->AsContainer()) r.model = TypeCast<KX_ModelType>(objects[i]);
    if (r.model) models.push_back(&r);
  }

  // Equation set-up, each object after the one before it.
  long patternSize = 0;
  for (ObjectRecord* m : models) {
    ObjectRecord& r = *m;
    r.groupBefore = KX_ModelType::m_stLastGroup;
    r.setUpCount = r.model->SetUpEquations();
    if (r.setUpCount < 0) Diagnose(r.model->FullName() + ": SetUpEquations failed with " + std::to_string(r.setUpCount));
    patternSize += r.model->AnnouncedNonZeros() + r.model->m_lNonZeros;
  }

  // Expressions, into one pattern sized by the announcements.
  report.patternFirst.assign(static_cast<std::size_t>(patternSize), -1);
  report.patternSecond.assign(static_cast<std::size_t>(patternSize), -1);
  int* first = report.patternFirst.data();
  int* second = report.patternSecond.data();
  SetPatternBuffers(first, first + patternSize, second, second + patternSize);
  for (ObjectRecord* m : models) {
    ObjectRecord& r = *m;
    int* before = first;
    r.sentCount = r.model->JacPattern(first, second, nullptr);
    r.model->FinishExpressions();
    if (r.sentCount != r.setUpCount)
      Diagnose(r.model->FullName() + ": SetUpEquations counted " + std::to_string(r.setUpCount) +
               " equations, JacPattern " + std::to_string(r.sentCount));
    report.nonzeros += static_cast<int>(first - before);
    report.equations += r.sentCount;
    report.conditions += static_cast<int>(r.model->SentConditions().size());
    report.connections += static_cast<int>(r.model->SentConnections().size());
    report.procedureCalls += static_cast<int>(r.model->ProcedureCalls().size());
  }
  long used = first - report.patternFirst.data();
  if (used < patternSize)
    Diagnose(top.FullName() + ": " + std::to_string(patternSize) + " pattern entries announced, " +
             std::to_string(used) + " written");
  report.patternFirst.resize(static_cast<std::size_t>(used));
  report.patternSecond.resize(static_cast<std::size_t>(used));
  SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

namespace {
// The settings the user gave, for a refusal: which of them asked for the size.
std::string SettingsGiven(const DriveOptions& options) {
  std::string given;
  for (const auto& s : options.settings) {
    if (given.size() > 400) {
      given += ", ...";
      break;
    }
    given += (given.empty() ? "" : ", ") + s.first + "=" + (s.second.size() > 40 ? s.second.substr(0, 40) + "..." : s.second);
  }
  return given.empty() ? "" : " (the settings given: " + given + ")";
}
}  // namespace

DriveReport Drive(KX_Type& top, const std::string& name, const DriveOptions& options) {
  DriveReport report;
  std::string stop;
  try {
    DriveSequence(top, name, options, report);
    return report;
  } catch (const LimitExceeded& e) {
    // A size would have passed a limit or the memory budget: the sequence
    // stops there, and nothing of it is reported but why (the objects it
    // reached are in an unfinished state).
    stop = e.what();
  } catch (const std::bad_alloc&) {
    // Storage ran out where nothing claimed it first: the same, with what
    // the host's storage had claimed.
    stop = top.FullName() + ": the storage ran out during the drive (the host's storage had claimed " +
           std::to_string(MemoryClaimed()) + " bytes of its budget of " + std::to_string(MemoryBudget()) + ")";
  }
  SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  report.patternFirst = std::vector<int>();
  report.patternSecond = std::vector<int>();
  Diagnose(stop + SettingsGiven(options));
  DriveReport stopped;
  stopped.settingsOk = report.settingsOk;
  stopped.warnings = report.warnings;
  return stopped;
}

}  // namespace kvt
