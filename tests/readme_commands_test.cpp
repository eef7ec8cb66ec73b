// The commands of the README and of docs/developing.md, run as they write
// them (the inspector and kx-column of this build standing for ./inspect and
// build/release/bin/kx-column, this build's programs for build/native/bin's),
// and what they say the commands print: every line of a console block in
// order, the lines between two "..." together and the last line last unless
// the block ends in "...", "..." standing for lines left out and a time in
// seconds for any time; every command of the README's table of families solves, with the
// values and counts its note quotes; the scripts it names print what it
// quotes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

using namespace testing_support;

namespace {

const std::string kSourceTree = std::string(KX_REFERENCE_CASES) + "/../..";
// The documents whose console and sh blocks are run.
const char* const kDocuments[] = {"README.md", "docs/developing.md"};

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command with this build's programs for the document's, run in the
// source tree; its standard output and standard error, and its status.
InspectorRun RunAsWritten(std::string command) {
  const std::string inspector = KX_INSPECTOR;
  // build/native/bin first: the paths put in for the others hold it.
  for (const auto& from :
       {std::string("build/native/bin/"), std::string("./inspect "), std::string("build/release/bin/kx-column")}) {
    const std::string to = from[0] == '.'                ? inspector + " "
                           : from == "build/native/bin/" ? ProgramOfTheBuild("")
                                                         : ProgramOfTheBuild("kx-column");
    for (std::size_t at = command.find(from); at != std::string::npos; at = command.find(from, at + to.size()))
      command.replace(at, from.size(), to);
  }
  // A block that runs the test program must run it whole, not as the shard
  // of ctest that this test itself may be running in. The command ends its
  // line, so that a comment after it ("# ...") stays a comment.
  return RunShell("cd " + kSourceTree +
                  " && export ASAN_OPTIONS=detect_leaks=0 && unset GTEST_SHARD_INDEX GTEST_TOTAL_SHARDS "
                  "GTEST_SHARD_STATUS_FILE && (" +
                  command + "\n)");
}

// A line with every time in seconds ("0.025 s") written as "# s".
std::string Untimed(const std::string& line) {
  static const std::regex seconds("[0-9]+\\.[0-9]+ s\\b");
  return std::regex_replace(line, seconds, "# s");
}

struct ConsoleCommand {
  std::string command;
  std::vector<std::string> shown;  // the lines shown after it ("..." for lines left out)
  std::string where;               // the document and the line, "README.md:12"
};

// The document's lines with the indentation of its code blocks (a block
// inside a list item) taken off each line of the block and its fences.
std::vector<std::string> DocumentLines(const std::string& document) {
  std::vector<std::string> lines;
  std::size_t indent = 0;
  bool inBlock = false;
  for (const std::string& line : LinesOf(FileText(kSourceTree + "/" + document))) {
    const std::size_t text = line.find_first_not_of(' ');
    const bool fence = text != std::string::npos && line.compare(text, 3, "```") == 0;
    if (fence && !inBlock) indent = text;
    const std::size_t cut = std::min(indent, text == std::string::npos ? line.size() : text);
    lines.push_back(inBlock || fence ? line.substr(cut) : line);
    if (fence) inBlock = !inBlock;
  }
  return lines;
}

// The commands of the documents' console blocks ("$ " and the lines a
// backslash continues) with the lines shown after each.
std::vector<ConsoleCommand> ConsoleCommands() {
  std::vector<ConsoleCommand> commands;
  for (const std::string document : kDocuments) {
    const std::vector<std::string> readme = DocumentLines(document);
    const std::size_t before = commands.size();
    bool inBlock = false;
    for (std::size_t i = 0; i < readme.size(); ++i) {
      const std::string& line = readme[i];
      if (!inBlock) {
        inBlock = line == "```console";
        continue;
      }
      if (line == "```") {
        inBlock = false;
      } else if (line.rfind("$ ", 0) == 0) {
        ConsoleCommand c{line.substr(2), {}, document + ":" + std::to_string(i + 1)};
        while (!c.command.empty() && c.command.back() == '\\' && i + 1 < readme.size())
          c.command = c.command.substr(0, c.command.size() - 1) + readme[++i];
        commands.push_back(c);
      } else if (!commands.empty()) {
        commands.back().shown.push_back(line);
      }
    }
    EXPECT_GE(commands.size() - before, document == "README.md" ? 5u : 1u) << "no console blocks in " << document;
  }
  return commands;
}

// The text between backticks of a line, each in order.
std::vector<std::string> Backticked(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t at = line.find('`'); at != std::string::npos;) {
    const std::size_t end = line.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('`', end + 1);
  }
  return out;
}

}  // namespace

TEST(ReadmeTest, ConsoleBlocksPrintWhatTheyShow) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  for (const auto& c : ConsoleCommands()) {
    const InspectorRun run = RunAsWritten(c.command);
    const std::vector<std::string> printed = LinesOf(run.out);
    // The shown lines, each a whole line of the output: the lines between
    // two "..." (a run of them) stand together in the output, in order, each
    // run after the one before it; unless the block ends in "...", its last
    // run ends the output.
    std::vector<std::vector<std::string>> runs(1);
    for (const auto& shown : c.shown) {
      if (shown == "...")
        runs.emplace_back();
      else
        runs.back().push_back(shown);
    }
    const bool open = !c.shown.empty() && c.shown.back() == "...";
    const auto standsAt = [&](const std::vector<std::string>& lines, std::size_t at) {
      if (at + lines.size() > printed.size()) return false;
      for (std::size_t k = 0; k < lines.size(); ++k)
        if (Untimed(printed[at + k]) != Untimed(lines[k])) return false;
      return true;
    };
    std::size_t from = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::vector<std::string>& lines = runs[r];
      if (lines.empty()) continue;
      const bool last = r + 1 == runs.size() && !open;
      std::size_t at = from;
      if (last)
        at = printed.size() >= lines.size() && printed.size() - lines.size() >= from ? printed.size() - lines.size()
                                                                                     : printed.size();
      else
        while (at < printed.size() && !standsAt(lines, at)) ++at;
      const bool found = at < printed.size() && standsAt(lines, at);
      std::string wanted;
      for (const auto& l : lines) wanted += l + "\n";
      EXPECT_TRUE(found) << c.where << " " << c.command << "\nshows the lines\n"
                         << wanted << (last ? "as the last of its output" : "together")
                         << ", which its output does not have (after line " << from << "):\n"
                         << run.out;
      if (found) from = at + lines.size();
    }
    // The status follows what the block shows: 1 for a system shown not
    // solved ("solve  not square", "solve  not converged"), else 0.
    const bool unsolved = std::any_of(c.shown.begin(), c.shown.end(),
                                      [](const std::string& l) { return l.rfind("solve  not ", 0) == 0; });
    EXPECT_EQ(run.status, unsolved ? 1 : 0) << c.where << " " << c.command << "\n" << run.out;
  }
}

// The table of one type of each family: each command solves as written (or,
// for a type that sends no equations, drives without a diagnostic), or
// prints the solve's lines its note quotes and exits with 1; a value
// its note quotes ("`B1.Q` = -0.3209206 GJ/hr") is the solved one, and the
// script the note names prints it too; a count of equations is the count.
TEST(ReadmeTest, EveryFamilysCommandRunsAsItsNoteSays) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::vector<std::string> readme = DocumentLines("README.md");
  int rows = 0;
  for (std::size_t i = 0; i < readme.size(); ++i) {
    const std::string& row = readme[i];
    const std::vector<std::string> quoted = Backticked(row);
    if (row.rfind("| ", 0) != 0 || quoted.empty() || quoted[0].rfind("./inspect ", 0) != 0) continue;
    ++rows;
    const std::string where = "README.md:" + std::to_string(i + 1) + " ";
    const InspectorRun run = RunAsWritten(quoted[0]);
    // A note that quotes the solve's line ("`solve  singular: ...`") and
    // the lines after it: the solve says that, and exits with 1.
    std::vector<std::string> reported;
    for (std::size_t k = 1; k < quoted.size(); ++k)
      if (quoted[k].rfind("solve  ", 0) == 0 || !reported.empty()) reported.push_back(quoted[k]);
    EXPECT_EQ(run.status, reported.empty() ? 0 : 1) << where << quoted[0] << "\n" << run.out;
    if (!reported.empty()) {
      std::string lines = "\n" + reported[0] + "\n";
      for (std::size_t k = 1; k < reported.size(); ++k) lines += "  " + reported[k] + "\n";
      EXPECT_NE(run.out.find(lines), std::string::npos) << where << lines << "\n" << run.out;
    } else if (quoted[0].find("--solve") != std::string::npos || quoted[0].find("--case") != std::string::npos) {
      EXPECT_NE(run.out.find("\nsolve  converged"), std::string::npos) << where << quoted[0] << "\n" << run.out;
    }
    // "`NAME` = VALUE": the solved value as the report prints it.
    std::vector<std::string> values;
    for (std::size_t k = 1; k < quoted.size(); ++k) {
      const std::size_t end = row.find("`" + quoted[k] + "` = ");
      if (end == std::string::npos) continue;
      std::string value = row.substr(end + quoted[k].size() + 5);
      value = value.substr(0, value.find(' '));
      values.push_back(value);
      EXPECT_NE(run.out.find("\n  " + quoted[k] + " = " + value), std::string::npos)
          << where << quoted[k] << " = " << value << "\n"
          << run.out;
    }
    // The scripts the note names print the values it quotes.
    for (std::size_t k = 1; k < quoted.size(); ++k) {
      if (quoted[k].rfind("tests/reference/", 0) != 0) continue;
      const InspectorRun script = RunAsWritten(quoted[k]);
      EXPECT_EQ(script.status, 0) << where << quoted[k] << "\n" << script.out;
      for (const auto& v : values)
        EXPECT_NE(script.out.find(v), std::string::npos) << where << quoted[k] << "\n" << script.out;
    }
    // "N equations)", or "N equations, M of them from K placeholder
    // structures": the counts line's figures.
    std::smatch count;
    static const std::regex equations("([0-9]+) equations(\\)|, ([0-9]+) of them from ([0-9]+) placeholder)");
    if (std::regex_search(row, count, equations)) {
      const std::string counted =
          count[3].matched ? " (" + count[3].str() + " of them from " + count[4].str() + " placeholder structures"
                           : ",";
      EXPECT_NE(run.out.find("\ncounts  equations " + count[1].str() + counted), std::string::npos)
          << where << quoted[0] << "\n"
          << run.out;
    }
  }
  EXPECT_GE(rows, 9) << "the README's table of families was not found";
}

// The ./inspect commands of the documents' sh blocks run as written and
// exit with 0.
TEST(ReadmeTest, ShellBlocksRun) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  int commands = 0;
  for (const std::string document : kDocuments) {
    const std::vector<std::string> readme = DocumentLines(document);
    bool inBlock = false;
    for (std::size_t i = 0; i < readme.size(); ++i) {
      if (!inBlock) {
        inBlock = readme[i] == "```sh";
        continue;
      }
      if (readme[i] == "```") {
        inBlock = false;
        continue;
      }
      std::string command = readme[i];
      const std::size_t first = i + 1;
      while (!command.empty() && command.back() == '\\' && i + 1 < readme.size())
        command = command.substr(0, command.size() - 1) + readme[++i];
      // ./check builds and tests everything: not here.
      if (command.rfind("./inspect ", 0) != 0) continue;
      ++commands;
      const InspectorRun run = RunAsWritten(command);
      EXPECT_EQ(run.status, 0) << document << ":" << first << " " << command << "\n" << run.out;
    }
  }
  EXPECT_GE(commands, 1) << "the documents' sh blocks have no ./inspect command";
}
