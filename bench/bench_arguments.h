// What the benchmark's programs (kx-bench, kx-mesh-ipopt,
// kx-column-versus-mesh) keep of kx-column's rules for a command line: its
// numbers (kvt::ReadReal of kvt_decimal.h), the column's bounds checked as
// kx-column checks them (examples/column/column_limits.h), and output that could not
// be written ending the run as a failure (command_line::OutputWritten).
// Header-only, from headers that are themselves so where it calls them, so
// that kx-mesh-ipopt links nothing of the host.
#pragma once
#include <cmath>
#include <string>

#include "command_line/choices.h"
#include "examples/column/column_limits.h"
#include "kvt_decimal.h"

namespace kx_bench {

// The column as a command line gives it: each argument as given, for a
// refusal to echo, and its value.
struct ColumnArguments {
  double trays = 10, feedTray = 5, reflux = 100, distillate = 50;
  std::string given[4] = {"10", "5", "100", "50"};
};

// Reads the column's arguments (TRAYS, FEED_TRAY, REFLUX, DISTILLATE, those
// of `count` given) into `column` and checks them as kx-column checks its
// options (kx_examples::ColumnRefused, the feed `feed` kmol/h). "" when they
// hold, else what is wrong, in kx-column's words with the arguments' names.
inline std::string ReadColumn(char** arguments, int count, double feed, ColumnArguments& column) {
  const char* const names[] = {"TRAYS", "FEED_TRAY", "REFLUX", "DISTILLATE"};
  double* const values[] = {&column.trays, &column.feedTray, &column.reflux, &column.distillate};
  const std::string ranges[] = {"", "", kx_examples::RefluxRange(), kx_examples::DistillateRange(feed)};
  for (int k = 0; k < count && k < 4; ++k) {
    if (std::string why = kx_examples::ReadColumnNumber(arguments[k], names[k], k < 2, ranges[k], *values[k]);
        !why.empty())
      return why;
    column.given[k] = std::isnan(*values[k]) ? std::string("\"") + arguments[k] + "\"" : std::string(arguments[k]);
  }
  return kx_examples::ColumnRefused({column.trays,
                                     column.feedTray,
                                     column.reflux,
                                     column.distillate,
                                     {"TRAYS", "FEED_TRAY", "REFLUX", "DISTILLATE"},
                                     column.given,
                                     count > 1},
                                    feed);
}

}  // namespace kx_bench
