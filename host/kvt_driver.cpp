#include "kvt_driver.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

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

void CollectObjects(KX_Type& top, std::vector<KX_Type*>& out) {
  out.push_back(&top);
  std::vector<KX_Type*> children;
  top.ContainedObjects(children);
  for (KX_Type* c : children) CollectObjects(*c, out);
}

namespace {
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  int depth = 0;
  for (char ch : path) {
    if (ch == '(') ++depth;
    if (ch == ')') --depth;
    if (ch == '.' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Element names compare without their double quotes: Z("A") is Z(A).
bool SameElementName(std::string a, std::string b) {
  auto unquote = [](std::string& s) { s.erase(std::remove(s.begin(), s.end(), '"'), s.end()); };
  unquote(a);
  unquote(b);
  return SameName(a, b);
}

// Makes the elements the index sets call for, top down, asking each object
// for its children only after it has made (or destroyed) its own elements.
void CollectObjectsWithDepth(KX_Type& top, int depth, std::vector<std::pair<KX_Type*, int>>& out) {
  out.emplace_back(&top, depth);
  std::vector<KX_Type*> children;
  top.ContainedObjects(children);
  for (KX_Type* c : children) CollectObjectsWithDepth(*c, depth + 1, out);
}

int CreateElementsBelow(KX_Type& object) {
  int made = object.CreateMissingElements();
  std::vector<KX_Type*> children;
  object.ContainedObjects(children);
  for (KX_Type* c : children) made += CreateElementsBelow(*c);
  return made;
}

KX_Type* Child(KX_Type& parent, const std::string& token) {
  std::vector<KX_Type*> children;
  parent.ContainedObjects(children);
  for (KX_Type* c : children)
    if (SameName(c->Name(), token)) return c;
  // An element: "ARRAY(1)" is found among the elements of ARRAY.
  std::size_t paren = token.find('(');
  if (paren != std::string::npos) {
    for (KX_Type* c : children)
      if (SameName(c->Name(), token.substr(0, paren))) {
        std::vector<KX_Type*> elements;
        c->ContainedObjects(elements);
        for (KX_Type* e : elements)
          if (SameElementName(e->Name(), token)) return e;
      }
  }
  return nullptr;
}
}  // namespace

KX_VarParamProp* FindByPath(KX_Type& top, const std::string& path) {
  KX_Type* at = &top;
  auto parts = SplitPath(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    KX_Type* next = Child(*at, parts[i]);
    if (!next) {
      // The last part may name a property of a variable or parameter.
      if (i + 1 == parts.size())
        if (auto* vp = dynamic_cast<KX_VarParam*>(at)) return vp->Property(parts[i].c_str());
      return nullptr;
    }
    // A reference member stands for its object on the way down ("KIN.VALUE1");
    // at the end of the path a virtual member is its object, a structure
    // reference its name.
    if (i + 1 < parts.size() || dynamic_cast<KX_VirtualBase*>(next)) {
      std::string why;
      if (auto* linked = dynamic_cast<KX_Type*>(StandsFor(next, why))) next = linked;
    }
    at = next;
  }
  return at;
}

bool ApplySetting(KX_Type& top, const std::string& path, const std::string& value, std::string& error) {
  KX_VarParamProp* target = FindByPath(top, path);
  if (!target) {
    error = "no member " + path + " in " + top.FullName();
    return false;
  }
  const char* text = value.c_str();
  char* end = nullptr;
  double number = std::strtod(text, &end);
  bool isNumber = end && end != text && *end == '\0';
  KX_Value* v = nullptr;
  const unsigned tag = 0;
  const unsigned level = static_cast<unsigned>(kUserLevel);
  std::string prop = target->PropertyName();
  if (prop == "SPEC") {
    int code = isNumber ? static_cast<int>(number)
               : SameName(value, "Fixed") ? KX_FIXED
               : SameName(value, "Free") ? KX_FREE
               : SameName(value, "Initial") ? KX_INITIAL
               : SameName(value, "RateInitial") ? KX_RATEINITIAL : 0;
    v = new KX_Value(static_cast<KX_SpecType>(code), tag, level, 0);
  } else if (dynamic_cast<KX_STRINGPARAMETER*>(target)) {
    v = new KX_Value(text, tag, level, 0);
  } else if (dynamic_cast<KX_LOGICALPARAMETER*>(target) || prop == "RECORD") {
    v = new KX_Value(SameName(value, "true") || value == "1", tag, level, 0);
  } else if (dynamic_cast<KX_INTEGERPARAMETER*>(target)) {
    if (!isNumber) {
      error = path + " takes an integer, not \"" + value + "\"";
      return false;
    }
    v = new KX_Value(static_cast<int>(number), tag, level, 0);
  } else if (auto* set = dynamic_cast<KX_Set*>(target)) {
    // A set is given as its elements separated by commas.
    std::string literal;
    for (char ch : value) literal += ch == ',' ? '"' : ch;
    if (!value.empty()) literal += '"';
    bool integers = set->v().ValueType() == kvIntegerSet;
    v = new KX_Value(KX_SetValue(RQValue(literal.c_str(), integers ? kvIntegerSet : kvStringSet)), tag, level, 0);
  } else {
    if (!isNumber) {
      error = path + " takes a number, not \"" + value + "\"";
      return false;
    }
    v = new KX_Value(number, tag, level, 0);
  }
  std::size_t before = Diagnostics().size();
  KX_AssignStatus status = target->Assign(v);
  delete v;
  if (status == KX_AssignRefused) {
    error = Diagnostics().size() > before ? Diagnostics().back() : "value refused for " + path;
    return false;
  }
  return true;
}

DriveReport Drive(KX_Type& top, const std::string& name, const DriveOptions& options) {
  DriveReport report;
  top.SetIdentity(name, nullptr);

  // Settings that name members of elements wait until the elements exist.
  std::vector<std::pair<std::string, std::string>> pending = options.settings;
  auto applySettings = [&](bool last) {
    std::vector<std::pair<std::string, std::string>> still;
    for (auto& s : pending) {
      std::string error;
      if (FindByPath(top, s.first) == nullptr && !last) {
        still.push_back(s);
        continue;
      }
      if (!ApplySetting(top, s.first, s.second, error)) {
        Diagnose("setting " + s.first + "=" + s.second + ": " + error);
        report.settingsOk = false;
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
  for (int round = 0; round < 8; ++round) {
    // Every reference member is bound before its owner's SetDims.
    BindLinks(top);
    ClearAssignments();
    std::vector<std::pair<KX_Type*, int>> all;
    CollectObjectsWithDepth(top, 0, all);
    for (auto& o : all) o.first->SetDims();
    // A contained object is sized again just before its own assignments:
    // its container's assignments (which run first) may have named other
    // structure instances for its references.
    for (auto& o : all) {
      if (o.second > 0) o.first->SetDims();
      if (auto* c = TypeCast<KX_Container>(o.first))
        c->ExecuteAssignments(options.level - kLevelStep * o.second, options.tag);
    }
    int made = CreateElementsBelow(top);
    applySettings(false);
    if (made == 0) break;
    if (round == 7) Diagnose("elements were still being created after 8 rounds of sizing and assignments");
  }
  applySettings(true);

  std::vector<KX_Type*> all;
  CollectObjects(top, all);
  for (KX_Type* o : all) {
    ObjectRecord r;
    r.object = o;
    r.model = TypeCast<KX_ModelType>(o);
    report.objects.push_back(r);
  }

  // Equation set-up, each object after the one before it.
  long patternSize = 0;
  for (auto& r : report.objects) {
    if (!r.model) continue;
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
  for (auto& r : report.objects) {
    if (!r.model) continue;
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
  return report;
}

}  // namespace kvt
