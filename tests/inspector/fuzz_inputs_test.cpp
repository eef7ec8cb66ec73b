// A fuzz test of the case reader and of the inspector's command line: the
// project's own case files and the corpus of tests/fuzz, mutated by a seeded
// generator for a bounded time. Every mutant must be read (or refused with
// its file and line); every command line must end in
// status 0, 1 or 2, with one JSON document under --json, and no sanitizer
// report. KX_FUZZ_SEED and KX_FUZZ_SECONDS (each part) choose the run.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "inspector/flowsheet_setup.h"
#include "inspector/reference_cases.h"
#include "kvt_settings.h"
#include "test_support.h"

namespace {

// The longest single argument Linux passes to a program: 32 pages with the
// terminating null byte, so one byte less of text (a longer one makes the
// program's start fail with E2BIG before it runs).
constexpr std::size_t kMostArgumentBytes = 131072 - 1;

const std::string kFuzzCorpus = std::string(KX_REFERENCE_CASES) + "/../fuzz";

unsigned FuzzSeed() {
  const char* s = std::getenv("KX_FUZZ_SEED");
  return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 90u;
}

double FuzzSeconds() {
  const char* s = std::getenv("KX_FUZZ_SECONDS");
  const double t = s ? std::strtod(s, nullptr) : 5.0;
  return t > 0 ? t : 5.0;
}

std::string FuzzReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The *.cases files of a directory, their texts.
std::vector<std::string> FuzzCaseTexts(const std::string& dir) {
  std::vector<std::string> names, texts;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 6 && n.compare(n.size() - 6, 6, ".cases") == 0) names.push_back(dir + "/" + n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (const auto& n : names) texts.push_back(FuzzReadWhole(n));
  return texts;
}

// Values that have broken readers before: past the integers, past the
// doubles, below the normal numbers, not numbers, and names that cut paths.
const char* const kHostileWords[] = {
    "1e308",  "nan",          "-1",       "2147483648", "4.9e-324",
    "inf",    "0x10",         "-0",       "1e-400",     "99999999999999999999",
    "{A, B}", "A=B",          "S)1",      "S(1",        "\"",
    ",",      ",,",           "\033[31m", "B1",         "HOLDER",
    "0",      "1:2147483647", "",
};

const char* const kHostileLines[] = {
    "use A",
    "use B0",
    "block A",
    "block B0",
    "case X FIXARRAYS",
    "library Ostrel level 1e308",
    "connect FEEDS A=B",
    "routine L E limit",
    "routine L E constant nan",
    "set X",
    "fix",
    "expect Z nan rel nan",
    "source",
    "#",
    "components Default A,A",
    "case",
    "block",
};

// One mutation of a text.
class Mutator {
 public:
  // A mutant is cut at `most` bytes: a little past the largest case file
  // the reader takes, or the largest argument Linux passes to a program.
  Mutator(unsigned seed, std::size_t most) : m_random(seed), m_most(most) {}

  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
  }

  std::string Word() { return kHostileWords[Below(std::size(kHostileWords))]; }

  // The text with one to four changes: bytes changed, put in or taken out,
  // a word replaced by a hostile one, a line repeated, a hostile line put in,
  // a part of another text spliced in.
  std::string Mutate(std::string text, const std::vector<std::string>& others) {
    const std::size_t changes = 1 + Below(4);
    for (std::size_t k = 0; k < changes; ++k) {
      const std::size_t at = Below(text.size() + 1);
      switch (Below(8)) {
        case 0:
          if (!text.empty()) text[std::min(at, text.size() - 1)] = static_cast<char>(Below(256));
          break;
        case 1:
          text.insert(at, std::string(1 + Below(8), static_cast<char>(Below(256))));
          break;
        case 2:
          text.erase(at, Below(64));
          break;
        case 3: {  // a blank-separated word replaced
          const std::size_t b = text.find_first_of(" \n=,", at);
          if (b == std::string::npos) break;
          const std::size_t e = text.find_first_of(" \n,", b + 1);
          text.replace(b + 1, (e == std::string::npos ? text.size() : e) - b - 1, Word());
          break;
        }
        case 4: {  // a line repeated up to 64 times
          const std::size_t b = text.rfind('\n', at == 0 ? 0 : at - 1);
          const std::size_t from = b == std::string::npos ? 0 : b + 1;
          const std::size_t e = text.find('\n', from);
          const std::string line = text.substr(from, e == std::string::npos ? std::string::npos : e - from + 1);
          std::string repeated;
          for (std::size_t r = 1 + Below(64); r > 0; --r) repeated += line;
          text.insert(from, repeated);
          break;
        }
        case 5:
          text.insert(at, std::string("\n") + kHostileLines[Below(std::size(kHostileLines))] + "\n");
          break;
        case 6:
          if (!others.empty()) {
            const std::string& o = others[Below(others.size())];
            const std::size_t from = Below(o.size());
            text.insert(at, o.substr(from, Below(2000)));
          }
          break;
        default:
          text.insert(at, std::string(Below(2) ? 300 : 3000, 'N'));
      }
      if (text.size() > m_most) text.resize(m_most);
    }
    return text;
  }

 private:
  std::mt19937 m_random;
  std::size_t m_most;
};

double FuzzSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// ---------------------------------------------------------------- JSON

// Whether a text is one JSON document (RFC 8259, with nothing after it).
class JsonCheck {
 public:
  explicit JsonCheck(const std::string& t) : m_t(t) {}
  bool Whole() {
    Blank();
    if (!Value(0)) return false;
    Blank();
    return m_at == m_t.size();
  }

 private:
  void Blank() {
    while (m_at < m_t.size() && (m_t[m_at] == ' ' || m_t[m_at] == '\n' || m_t[m_at] == '\t' || m_t[m_at] == '\r'))
      ++m_at;
  }
  bool Take(char c) {
    Blank();
    if (m_at < m_t.size() && m_t[m_at] == c) return ++m_at, true;
    return false;
  }
  bool Literal(const char* word) {
    const std::string w = word;
    if (m_t.compare(m_at, w.size(), w) != 0) return false;
    m_at += w.size();
    return true;
  }
  bool String() {
    if (!Take('"')) return false;
    while (m_at < m_t.size()) {
      const unsigned char c = static_cast<unsigned char>(m_t[m_at++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (m_at >= m_t.size()) return false;
        const char e = m_t[m_at++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k)
            if (m_at >= m_t.size() || !std::isxdigit(static_cast<unsigned char>(m_t[m_at++]))) return false;
        } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
          return false;
        }
      }
    }
    return false;
  }
  bool Number() {
    const std::size_t from = m_at;
    if (m_at < m_t.size() && m_t[m_at] == '-') ++m_at;
    const std::size_t digits = m_at;
    while (m_at < m_t.size() && std::isdigit(static_cast<unsigned char>(m_t[m_at]))) ++m_at;
    if (m_at == digits || (m_t[digits] == '0' && m_at - digits > 1)) return false;
    if (m_at < m_t.size() && m_t[m_at] == '.') {
      const std::size_t f = ++m_at;
      while (m_at < m_t.size() && std::isdigit(static_cast<unsigned char>(m_t[m_at]))) ++m_at;
      if (m_at == f) return false;
    }
    if (m_at < m_t.size() && (m_t[m_at] == 'e' || m_t[m_at] == 'E')) {
      ++m_at;
      if (m_at < m_t.size() && (m_t[m_at] == '+' || m_t[m_at] == '-')) ++m_at;
      const std::size_t e = m_at;
      while (m_at < m_t.size() && std::isdigit(static_cast<unsigned char>(m_t[m_at]))) ++m_at;
      if (m_at == e) return false;
    }
    return m_at > from;
  }
  bool Value(int depth) {
    if (depth > 64) return false;
    Blank();
    if (m_at >= m_t.size()) return false;
    const char c = m_t[m_at];
    if (c == '"') return String();
    if (c == '{' || c == '[') {
      ++m_at;
      const char close = c == '{' ? '}' : ']';
      if (Take(close)) return true;
      do {
        if (c == '{' && !(String() && Take(':'))) return false;
        if (!Value(depth + 1)) return false;
      } while (Take(','));
      return Take(close);
    }
    return Literal("true") || Literal("false") || Literal("null") || Number();
  }
  const std::string& m_t;
  std::size_t m_at = 0;
};

// ---------------------------------------------------------------- runs

struct FuzzRun {
  int status = -1;  // -1: ended by a signal or killed at the time limit
  std::string out, err;
  double seconds = 0;
};

// The program with its arguments, no shell between; killed after `limit` s.
FuzzRun RunProgram(const std::vector<std::string>& argv, double limit) {
  FuzzRun run;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  bool killed = false;
  while (open > 0) {
    const int wait = static_cast<int>(1000 * (limit - FuzzSince(start)));
    if (wait <= 0 && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
    if (poll(fds, 2, wait > 0 ? wait : 100) < 0) break;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      char buf[65536];
      const ssize_t n = read(fds[k].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      } else if ((k == 0 ? run.out : run.err).size() < (64u << 20)) {
        (k == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = FuzzSince(start);
  run.status = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> FuzzWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string FuzzReplaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Mutants of every case file: every fault each holds told with the file
// and a line of it (or the file alone). What a case file costs to read as it
// grows is measured by scripts/performance_figures.py dimensions.
TEST(FuzzInputsTest, MutatedCaseFilesAreReadOrRefusedWithFileAndLine) {
  std::vector<std::string> seeds = FuzzCaseTexts(KX_REFERENCE_CASES);
  for (auto& t : FuzzCaseTexts(kFuzzCorpus)) seeds.push_back(std::move(t));
  ASSERT_GE(seeds.size(), 8u);
  const unsigned seed = FuzzSeed();
  Mutator mutate(seed, inspect::kMostCaseFileBytes + 100000);
  const std::string path = ::testing::TempDir() + "fuzz_" + std::to_string(getpid()) + ".cases";
  const auto start = std::chrono::steady_clock::now();
  const double budget = FuzzSeconds();
  int iterations = 0, faults = 0;
  // The time bounds the run; a slow machine (an emulator) still reads some.
  for (; FuzzSince(start) < budget || iterations < 30; ++iterations) {
    const std::string text = mutate.Mutate(seeds[mutate.Below(seeds.size())], seeds);
    {
      std::ofstream file(path, std::ios::binary);
      file << text;
    }
    std::vector<inspect::ReferenceCase> cases;
    inspect::ReadCases(path, cases);
    for (const auto& c : cases) {
      if (c.error.empty()) continue;
      ++faults;
      ASSERT_EQ(c.error.compare(0, path.size() + 1, path + ":"), 0)
          << "seed " << seed << ", iteration " << iterations << ": " << c.error.substr(0, 300);
    }
    // The first case found by name gives the same fault, or none.
    if (!cases.empty() && !cases[0].name.empty()) {
      inspect::ReferenceCase found;
      std::string why;
      if (!inspect::FindCase(path + ":" + cases[0].name, ::testing::TempDir(), found, why)) {
        ASSERT_NE(why.find(path), std::string::npos) << "seed " << seed << ", iteration " << iterations << ": " << why;
      }
    }
  }
  std::remove(path.c_str());
  EXPECT_GT(faults, 0) << "seed " << seed;  // the mutants reach the refusals
  std::printf("fuzz: %d case files (seed %u), %d faults found in them\n", iterations, seed, faults);
}

// Mutants of the command line's lists and values as the inspector reads
// them: each taken or refused with a reason.
TEST(FuzzInputsTest, MutatedListsAndValuesAreTakenOrRefused) {
  const unsigned seed = FuzzSeed();
  Mutator mutate(seed + 1, kMostArgumentBytes);
  const std::vector<std::string> seeds = {"A,B,C", "FEEDS=S1,S2", "SEGMENTS=S1,S2", "SITES=2", "S1=FIXSTRUCT",
                                          "1:3,5", "0.5",         "1e308",          "{A, B}"};
  const auto start = std::chrono::steady_clock::now();
  int iterations = 0;
  for (; FuzzSince(start) < FuzzSeconds() / 4 || iterations < 100; ++iterations) {
    const std::string text = mutate.Mutate(seeds[mutate.Below(seeds.size())], seeds);
    inspect::FlowsheetSetup f;
    std::string why;
    for (auto add : {&inspect::FlowsheetSetup::SetComponents, &inspect::FlowsheetSetup::AddListOption,
                     &inspect::FlowsheetSetup::AddConnection, &inspect::FlowsheetSetup::AddStructure}) {
      why.clear();
      if (!(f.*add)(text, why)) {
        ASSERT_FALSE(why.empty()) << "seed " << seed << ", iteration " << iterations;
      }
    }
    double x;
    int n;
    std::vector<int> set;
    std::vector<std::string> names;
    kvt::ReadReal(text, x, why);
    kvt::ReadInteger(text, n, why);
    kvt::ReadIntegerSet(text, set, why);
    kvt::ReadNames(text, names, why);
  }
}

// Mutants of the corpus's command lines, run by the inspector itself: each
// ends in status 0, 1 or 2 within its time, with no sanitizer report, and
// under --json prints one JSON document.
TEST(FuzzInputsTest, MutatedCommandLinesEndInTheirStatusesWithJsonUnderJson) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  std::vector<std::vector<std::string>> seeds;
  {
    std::istringstream lines(FuzzReadWhole(kFuzzCorpus + "/command_lines.txt"));
    for (std::string line; std::getline(lines, line);) {
      line = FuzzReplaced(FuzzReplaced(line, "@FIXTURES", KX_FIXTURE_LIBRARY), "@CASES", kFuzzCorpus);
      if (!FuzzWords(line).empty()) seeds.push_back(FuzzWords(line));
    }
  }
  ASSERT_GE(seeds.size(), 8u);
  const unsigned seed = FuzzSeed();
  Mutator mutate(seed + 2, kMostArgumentBytes);
  const auto start = std::chrono::steady_clock::now();
  int runs = 0;
  for (; FuzzSince(start) < FuzzSeconds() * 2 || runs < static_cast<int>(seeds.size()); ++runs) {
    std::vector<std::string> words = seeds[static_cast<std::size_t>(runs) % seeds.size()];
    // The seeds once each as written, then mutated: words changed, dropped,
    // repeated or put in.
    if (runs >= static_cast<int>(seeds.size())) {
      const std::size_t changes = 1 + mutate.Below(3);
      for (std::size_t k = 0; k < changes && !words.empty(); ++k) {
        const std::size_t at = mutate.Below(words.size());
        switch (mutate.Below(5)) {
          case 0:
            words[at] = mutate.Mutate(words[at], {});
            break;
          case 1: {
            const std::size_t eq = words[at].find('=');
            if (eq != std::string::npos) words[at] = words[at].substr(0, eq + 1) + mutate.Word();
            break;
          }
          case 2:
            words.erase(words.begin() + static_cast<long>(at));
            break;
          case 3:
            words.insert(words.begin() + static_cast<long>(at), words[at]);
            break;
          default:
            words.insert(words.begin() + static_cast<long>(at), mutate.Word());
        }
      }
    }
    std::vector<std::string> argv = {KX_INSPECTOR};
    argv.insert(argv.end(), words.begin(), words.end());
    std::string shown;
    for (const auto& w : words) shown += " " + w.substr(0, 80);
    const FuzzRun run = RunProgram(argv, 60.0);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(runs) + ":" + shown);
    ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 2)
        << "status " << run.status << " after " << run.seconds << " s\n"
        << run.err.substr(0, 3000);
    ASSERT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err.substr(0, 3000);
    ASSERT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 3000);
    if (std::find(words.begin(), words.end(), "--json") != words.end()) {
      ASSERT_TRUE(JsonCheck(run.out).Whole()) << run.out.substr(0, 3000);
    }
  }
  std::printf("fuzz: %d command lines (seed %u)\n", runs, seed);
}
