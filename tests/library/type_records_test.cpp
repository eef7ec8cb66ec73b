// What a host reads of every exported type, and of the port type, kept as
// data: each registered member in order with its class, direction, port
// export, description, default value, unit, externals and (for an option)
// its valid values as the type registers them; the labels of the
// equations the type sends under its defaults, each with its group and how
// often, and every assignment the host receives (statement, target and
// property, the value's form and value, the pass of an internal index set),
// in the order received, since a later assignment at the same level wins
// (driven as the sweep drives it, inside a holder of its externals, the
// component lists holding A, AB, B and WATER); and the unit of every
// variable type the drives meet. A change to any of it changes what the
// host reads of the type, so it is seen here as a difference from
// tests/library/type_records/ and made there on purpose:
//
//   KX_WRITE_TYPE_RECORDS=1 build/native/bin/kx-tests --gtest_filter='TypeRecordsTest.*'
//
// writes the files again from the library as it is (then read the diff).
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "inspector/externals_holder.h"
#include "inspector/type_catalog.h"
#include "kvtexp.h"
#include "members/materialportrp_si.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace {

const std::string kRecordsFolder = KX_TYPE_RECORDS;

// A text as one line of a record: a tab or line break written as \t, \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

const char* DirectionWord(KX_Direction d) { return d == KX_DirInput ? "input" : d == KX_DirOutput ? "output" : "none"; }

// One registered member, as the host reads it when the type registers it.
std::string MemberRecord(KX_Containable& m) {
  std::string line =
      "  " + m.Name() + "  " + testing_support::ClassName(m) + "  " + DirectionWord(m.RegisteredDirection());
  if (KX_Type* t = m.AsType(); t && m.RegisteredDirection() != KX_DirNone)
    line += !t->IsToBeExported() ? "  not-exported"
            : t->HostPortGiven() ? "  host-port " + std::to_string(t->HostPort())
                                 : "  host-port none";
  if (m.HasDescription()) line += "  \"" + OneLine(m.Description()) + "\"";
  if (auto* vp = kvt::TypeCast<KX_VarParamProp>(&m))
    if (const std::string value = vp->ValueText(); !value.empty()) line += "  = " + OneLine(value);
  if (m.IsRealVariable()) {
    const char* unit = static_cast<KX_REALVARIABLE&>(m).Unit();
    line += std::string("  unit ") + (unit && *unit ? unit : "-");
  }
  if (auto* option = dynamic_cast<KX_STRINGPARAMETER*>(&m)) {
    const char* registered = option->KX_RegisteredVALIDText();
    line += "  valid " + (registered ? std::string(registered) : option->KX_DefaultVALID().value().Text());
  }
  for (const auto& p : m.ExternalsPairs()) line += "  externals " + p.first + "->" + p.second;
  return line;
}

// The labels a model sent, each with its group, in the order first sent,
// each with its count.
std::vector<std::string> LabelRecords(const KX_ModelType& model) {
  std::vector<std::pair<std::string, int>> labels;
  std::map<std::string, std::size_t> at;
  for (const auto& e : model.SentEquations()) {
    const std::string key = e.label + " group " + std::to_string(e.group);
    auto found = at.emplace(key, labels.size());
    if (found.second) labels.emplace_back(key, 0);
    ++labels[found.first->second].second;
  }
  std::vector<std::string> out;
  for (const auto& l : labels) out.push_back("  eqn " + l.first + " x" + std::to_string(l.second));
  return out;
}

// Every assignment of the drive's last round, in the order the host
// received it: statement, target (with the property assigned), the value's
// form and value, and the note the host made (the pass of an internal index
// set, the runtime's provision of elements, or why it was not applied).
std::vector<std::string> AssignmentRecords() {
  std::vector<std::string> out;
  for (const auto& r : kvt::Assignments()) {
    std::string line = "  assign " + std::to_string(r.statement) + "  " + r.target +
                       (r.property.empty() ? "" : "." + r.property) + "  " + r.form + " " + OneLine(r.value);
    if (!r.note.empty()) line += "  (" + OneLine(r.note) + ")";
    out.push_back(line);
  }
  return out;
}

// The record of one object (its members as registered), then, after it is
// driven under its defaults, its labels and the units of the variables the
// drive made, into `units` by class.
std::vector<std::string> Record(const std::string& name, KX_Type& object, std::map<std::string, std::string>& units) {
  std::vector<std::string> lines{"type " + name + "  " + testing_support::ClassName(object) + "  \"" +
                                 OneLine(object.KX_DefaultDESCRIPTION()) + "\""};
  if (KX_Container* c = object.AsContainer())
    for (KX_Containable* m : c->Properties()) lines.push_back(MemberRecord(*m));
  std::string faults;
  inspect::ExternalsHolder holder;
  if (!holder.Hold(object, faults)) {
    lines.push_back("  not driven: " + faults);
    return lines;
  }
  const kvt::DriveReport report = holder.Drive(object, sweep::ContainerSettings(name));
  for (const auto& r : report.objects) {
    if (r.model && r.object == &object) {
      const auto labels = LabelRecords(*r.model);
      lines.insert(lines.end(), labels.begin(), labels.end());
    }
    if (r.object->IsRealVariable()) {
      const char* unit = static_cast<KX_REALVARIABLE*>(r.object)->Unit();
      const std::string cls = testing_support::ClassName(*r.object), text = unit && *unit ? unit : "-";
      auto found = units.emplace(cls, text);
      if (found.first->second != text && found.first->second.find(" | " + text) == std::string::npos)
        found.first->second += " | " + text;  // one class, two units: shown as both
    }
  }
  lines.push_back("  equations " + std::to_string(report.equations) + " nonzeros " + std::to_string(report.nonzeros));
  const auto assignments = AssignmentRecords();
  lines.insert(lines.end(), assignments.begin(), assignments.end());
  return lines;
}

// A set of records by file: the file's name, then each block's first line
// (its key) and its lines.
using Blocks = std::map<std::string, std::vector<std::string>>;
using Files = std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>>;

Files RecordsOfTheLibrary() {
  Files files;
  std::map<std::string, std::string> units;
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  if (!handle) return files;
  for (const auto& entry : inspect::TypeCatalog()) {
    auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (std::string(entry.name) + "Factory").c_str()));
    kvt::ResetSession();
    sweep::DefineComponentLists();
    std::vector<std::string> lines;
    if (KX_Type* object = factory ? factory() : nullptr) {
      lines = Record(entry.name, *object, units);
      object->Release();
    } else {
      lines = {"type " + std::string(entry.name) + "  no factory"};
    }
    files[entry.family].emplace_back(lines.front(), lines);
  }
  dlclose(handle);
  {
    kvt::ResetSession();
    sweep::DefineComponentLists();
    KX_MATERIALPORTRP_SI port(true, nullptr);
    std::vector<std::string> lines = Record("MATERIALPORTRP_SI", port, units);
    files["port"].emplace_back(lines.front(), lines);
  }
  kvt::ResetSession();
  std::vector<std::string> unitLines{"variable types and their units"};
  for (const auto& u : units) unitLines.push_back("  " + u.first + "  " + u.second);
  files["units"].emplace_back(unitLines.front(), unitLines);
  return files;
}

// The blocks of a records file: a block starts at a line that does not
// start with a blank; lines starting with '#' are comments.
Blocks ReadBlocks(const std::string& path) {
  Blocks blocks;
  std::ifstream in(path);
  std::string line, key;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != ' ') key = line;
    blocks[key].push_back(line);
  }
  return blocks;
}

// The lines of `was` and `is` as a diff: lines kept unmarked (at most one
// either side of a change), lines gone with '-', lines new with '+'.
std::string LineDiff(const std::vector<std::string>& was, const std::vector<std::string>& is) {
  const std::size_t n = was.size(), m = is.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      common[i][j] = was[i] == is[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::vector<std::pair<char, std::string>> steps;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && was[i] == is[j]) {
      steps.emplace_back(' ', was[i++]);
      ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      steps.emplace_back('-', was[i++]);
    } else {
      steps.emplace_back('+', is[j++]);
    }
  }
  std::string out;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const bool near = (k > 0 && steps[k - 1].first != ' ') || (k + 1 < steps.size() && steps[k + 1].first != ' ');
    if (steps[k].first != ' ' || near) out += std::string(1, steps[k].first) + steps[k].second + "\n";
  }
  return out;
}

void WriteFile(const std::string& path, const std::string& family,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& blocks) {
  std::ofstream out(path);
  out << "# What the host reads of the " << family
      << " types (tests/library/type_records_test.cpp); written again by\n"
         "# KX_WRITE_TYPE_RECORDS=1 build/native/bin/kx-tests --gtest_filter='TypeRecordsTest.*'\n";
  for (const auto& b : blocks)
    for (const auto& line : b.second) out << line << "\n";
}

}  // namespace

TEST(TypeRecordsTest, WhatTheHostReadsOfEveryTypeIsItsRecord) {
  const Files files = RecordsOfTheLibrary();
  std::size_t types = 0;
  for (const auto& f : files)
    if (f.first != "units") types += f.second.size();
  EXPECT_EQ(types, inspect::TypeCatalog().size() + 1) << "every exported type and the port type";
  const bool write = std::getenv("KX_WRITE_TYPE_RECORDS") != nullptr;
  for (const auto& f : files) {
    const std::string path = kRecordsFolder + "/" + f.first + ".txt";
    if (write) WriteFile(path, f.first, f.second);
    Blocks kept = ReadBlocks(path);
    std::string differences;
    for (const auto& block : f.second) {
      auto found = kept.find(block.first);
      const std::vector<std::string> was = found == kept.end() ? std::vector<std::string>{} : found->second;
      if (was != block.second) differences += LineDiff(was, block.second);
      if (found != kept.end()) kept.erase(found);
    }
    for (const auto& gone : kept) differences += LineDiff(gone.second, {});
    if (!differences.empty())
      ADD_FAILURE() << path << " differs ('-' the line kept there, '+' the library's now; where the change is meant,"
                    << " write the records again with\n  KX_WRITE_TYPE_RECORDS=1 build/native/bin/kx-tests"
                    << " --gtest_filter='TypeRecordsTest.*'):\n"
                    << differences;
  }
}
