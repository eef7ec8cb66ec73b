#include "bench/bench_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"

namespace kx_bench {
namespace {

const char kUsage[] = "usage: kx-bench [--benchmark_OPTION=VALUE]...\n";
const char kHelp[] =
    "Runs the benchmarks of the host's sequence, the column and the sizes\n"
    "(--benchmark_list_tests lists them) with Google Benchmark, whose options it\n"
    "takes (listed below) from the command line or from their BENCHMARK_...\n"
    "environment variables. Of these it refuses the values the library would end\n"
    "on, misread or drop in silence: --benchmark_repetitions takes 1 to 1000,\n"
    "--benchmark_min_time a decimal number of seconds above 0, at most 3600,\n"
    "--benchmark_min_warmup_time one from 0 to 3600 (neither with blanks around\n"
    "it), the formats console, json or csv, the time unit ns, us, ms or s, and a\n"
    "truth value true or false (yes, no, on, off, 1, 0, t, f, y or n, in any case;\n"
    "--benchmark_color auto too).\n"
    "  --help      this text\n"
    "Exit status: 0 when every benchmark matched ran, 1 when none matched (or the\n"
    "filter is no regular expression), a benchmark reported an error or an output\n"
    "could not be written, 2 for a usage error.\n"
    "The library's options:\n";

// A usage error: what is wrong, then how to ask for the options.
int Refused(const std::string& why) {
  std::fprintf(stderr, "kx-bench: %s\nkx-bench --help describes the options\n", why.c_str());
  return 2;
}

enum class Kind { Repetitions, Seconds, SecondsFromZero, Format, TimeUnit, Color, Truth };

// The library's options whose values are checked here, by their names
// (--NAME=VALUE on the command line, the environment variable NAME in
// capitals).
struct Checked {
  const char* name;
  Kind kind;
};
constexpr Checked kChecked[] = {
    {"benchmark_repetitions", Kind::Repetitions},
    {"benchmark_min_time", Kind::Seconds},
    {"benchmark_min_warmup_time", Kind::SecondsFromZero},
    {"benchmark_format", Kind::Format},
    {"benchmark_out_format", Kind::Format},
    {"benchmark_time_unit", Kind::TimeUnit},
    {"benchmark_color", Kind::Color},
    {"benchmark_list_tests", Kind::Truth},
    {"benchmark_enable_random_interleaving", Kind::Truth},
    {"benchmark_report_aggregates_only", Kind::Truth},
    {"benchmark_display_aggregates_only", Kind::Truth},
    {"benchmark_counters_tabular", Kind::Truth},
};
// A run of more repetitions is no statistic more: the library reserves room
// for all of them at once (2147483647 asked for 17 GB).
constexpr int kMostRepetitions = 1000;
// The longest a benchmark is asked to run, in seconds: an hour.
constexpr double kMostSeconds = 3600;

bool OneOf(const std::string& value, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (value == word) return true;
  return false;
}

bool TruthValue(const std::string& value) {
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return OneOf(lower, {"true", "false", "yes", "no", "on", "off", "1", "0", "t", "f", "y", "n"});
}

// "" where `value` is one an option of `kind` takes, else what it takes.
std::string Takes(Kind kind, const std::string& value) {
  double x = 0.0;
  std::string why;
  switch (kind) {
    case Kind::Repetitions:
      // Digits alone, as the library reads its counts.
      if (!value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos &&
          std::atoi(value.c_str()) >= 1 && std::atoi(value.c_str()) <= kMostRepetitions)
        return "";
      return "a whole number from 1 to " + std::to_string(kMostRepetitions);
    // The library reads its seconds with no blanks around them (and drops
    // a value it cannot read in silence): blanks the other readers ignore
    // are refused here.
    case Kind::Seconds:
    case Kind::SecondsFromZero: {
      const bool fromZero = kind == Kind::SecondsFromZero;
      const std::string takes = fromZero
                                    ? "a decimal number of seconds from 0 to " + kvt::ShortestText(kMostSeconds)
                                    : "a decimal number of seconds above 0, at most " + kvt::ShortestText(kMostSeconds);
      if (!kvt::ReadReal(value, x, why) || x < 0.0 || (x == 0.0 && !fromZero) || x > kMostSeconds) return takes;
      return kvt::TrimBlanks(value) == value ? "" : takes + ", with no blanks around it";
    }
    case Kind::Format:
      return OneOf(value, {"console", "json", "csv"}) ? "" : "console, json or csv";
    case Kind::TimeUnit:
      return OneOf(value, {"ns", "us", "ms", "s"}) ? "" : "ns, us, ms or s";
    case Kind::Color:
      return value == "auto" || TruthValue(value) ? "" : "auto, true or false";
    case Kind::Truth:
      // The option alone is true.
      return value.empty() || TruthValue(value) ? "" : "true or false";
  }
  return "";
}

// The value of --NAME=VALUE in `word`, or null where `word` is not NAME's;
// `alone` is set where the word is --NAME alone.
const char* ValueOf(const char* word, const char* name, bool& alone) {
  const std::size_t length = std::strlen(name);
  alone = false;
  if (std::strncmp(word, "--", 2) != 0 || std::strncmp(word + 2, name, length) != 0) return nullptr;
  const char* rest = word + 2 + length;
  if (*rest == '\0') return alone = true, rest;
  return *rest == '=' ? rest + 1 : nullptr;
}

std::string Upper(const char* name) {
  std::string out = name;
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The last value the command line gives NAME, else its environment
// variable's, else `otherwise`: the one the library takes.
std::string Taken(int argc, char** argv, const char* name, const std::string& otherwise) {
  std::string value;
  bool given = false, alone = false;
  for (int i = 1; i < argc; ++i)
    if (const char* v = ValueOf(argv[i], name, alone); v && !alone) value = v, given = true;
  if (given) return value;
  const char* variable = std::getenv(Upper(name).c_str());
  return variable ? variable : otherwise;
}

// A reporter that passes everything to `inner` and notes whether a run
// reported an error and whether its stream took all it was given.
class Noting : public benchmark::BenchmarkReporter {
 public:
  explicit Noting(benchmark::BenchmarkReporter& inner) : inner_(inner) {}
  bool ReportContext(const Context& context) override {
    // The streams the library gave this reporter (a file's) are the inner
    // one's.
    inner_.SetOutputStream(&GetOutputStream());
    inner_.SetErrorStream(&GetErrorStream());
    return inner_.ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed = failed || run.error_occurred;
    inner_.ReportRuns(runs);
  }
  void Finalize() override {
    inner_.Finalize();
    GetOutputStream().flush();
    written = GetOutputStream().good();
  }
  bool failed = false;
  bool written = true;

 private:
  benchmark::BenchmarkReporter& inner_;
};

// Standard output as a stream buffer that passes each write to stdio's
// stdout and keeps the reason of the first that failed, which a stream over
// std::cout loses.
class StandardOutput : public std::streambuf {
 public:
  int fault = 0;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (std::fputc(c, stdout) == EOF) return Note(), traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize n) override {
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(n), stdout);
    if (written < static_cast<std::size_t>(n)) Note();
    return static_cast<std::streamsize>(written);
  }
  int sync() override { return std::fflush(stdout) == 0 ? 0 : (Note(), -1); }

 private:
  void Note() {
    if (!fault) fault = errno ? errno : EIO;
  }
};

// The library's reporter of the csv format, which it still takes though it
// marks that reporter as going.
std::unique_ptr<benchmark::BenchmarkReporter> CsvReporter() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
}

}  // namespace

std::string RefusedBenchmarkOption(int argc, char** argv) {
  for (const Checked& option : kChecked) {
    bool given = false, alone = false;
    for (int i = 1; i < argc; ++i) {
      const char* value = ValueOf(argv[i], option.name, alone);
      if (!value) continue;
      given = true;
      // An option that takes a value, given alone, is left to the library,
      // which does not take it.
      if (alone && option.kind != Kind::Truth) continue;
      if (const std::string takes = Takes(option.kind, value); !takes.empty())
        return std::string("--") + option.name + " takes " + takes + ", not \"" + value + "\"";
    }
    const std::string variable = Upper(option.name);
    const char* value = std::getenv(variable.c_str());
    if (!given && value && *value)
      if (const std::string takes = Takes(option.kind, value); !takes.empty())
        return "the environment's " + variable + " takes " + takes + ", not \"" + value + "\"";
  }
  return "";
}

int AnsweredAtOnce(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      benchmark::PrintDefaultHelp();
      return command_line::OutputWritten("kx-bench") ? 0 : 1;
    }
  if (const std::string why = RefusedBenchmarkOption(argc, argv); !why.empty()) return Refused(why);
  return -1;
}

int RunBenchmarks(int argc, char** argv) {
  if (const int status = AnsweredAtOnce(argc, argv); status >= 0) return status;
  // The file of --benchmark_out and its format, read before the library
  // takes its options out of the command line.
  const std::string out = Taken(argc, argv, "benchmark_out", "");
  const std::string format = Taken(argc, argv, "benchmark_out_format", "json");
  benchmark::Initialize(&argc, argv);
  // The library names each argument it does not take.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return Refused("an argument is not one of the options");

  // The file through a reporter of the kind the library would make for it.
  std::unique_ptr<benchmark::BenchmarkReporter> fileReporter;
  if (!out.empty()) {
    if (format == "console")
      fileReporter = std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    else if (format == "csv")
      fileReporter = CsvReporter();
    else
      fileReporter = std::make_unique<benchmark::JSONReporter>();
  }
  Noting display(*benchmark::CreateDefaultDisplayReporter());
  StandardOutput standardOutput;
  std::ostream shown(&standardOutput);
  display.SetOutputStream(&shown);
  std::unique_ptr<Noting> file = fileReporter ? std::make_unique<Noting>(*fileReporter) : nullptr;
  const std::size_t matched =
      file ? benchmark::RunSpecifiedBenchmarks(&display, file.get()) : benchmark::RunSpecifiedBenchmarks(&display);
  benchmark::Shutdown();

  // No benchmark matched, or the filter is no regular expression: the
  // library said which.
  int status = matched == 0 ? 1 : 0;
  if (display.failed || (file && file->failed)) {
    std::fprintf(stderr, "kx-bench: a benchmark reported an error (its line of the report names it)\n");
    status = 1;
  }
  if (file && !file->written) {
    std::fprintf(stderr, "kx-bench: the output file %s could not be written\n", out.c_str());
    status = 1;
  }
  shown.flush();
  if (standardOutput.fault) {
    std::fprintf(stderr, "kx-bench: the output could not be written: %s\n", std::strerror(standardOutput.fault));
    return 1;
  }
  return command_line::OutputWritten("kx-bench") ? status : 1;
}

}  // namespace kx_bench
