// kx-bench's command line and its end: the benchmark library's options
// checked before the library reads them, the registered benchmarks run, and
// the status a user of a command-line tool expects.
#pragma once
#include <string>

namespace kx_bench {

// What is wrong with the first of the library's options given (on the command
// line, or in its BENCHMARK_... environment variable where the command line
// does not give it) whose value the library would end on, misread or drop in
// silence: a count of repetitions outside 1 to 1000 (-1 aborts the library),
// a time that is no decimal number or outside its range (nan runs without
// end), a format, time unit or truth value the library does not know (it
// would print its help and end with status 0, or take any other word as
// true). "" where every one holds.
std::string RefusedBenchmarkOption(int argc, char** argv);

// The status of a command line answered before anything is registered or
// started: 0 for --help, which prints the usage and then the library's
// options (1 where they could not be written), 2 for an option refused
// above (what is wrong on standard error); -1 for a command line to run.
int AnsweredAtOnce(int argc, char** argv);

// Runs the benchmarks registered, as the command line asks, and gives the
// program's status: AnsweredAtOnce's where it answers; 0 for a run in which
// every benchmark matched ran; 2 for an argument the library does not take; 1 when
// no benchmark matched or the filter is no regular expression (the library
// names which on standard error), a benchmark reported an error, or the
// output (standard output, or the file of --benchmark_out) could not be
// written.
int RunBenchmarks(int argc, char** argv);

}  // namespace kx_bench
