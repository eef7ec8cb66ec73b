// What the benchmark's programs (kx-bench, kx-mesh-ipopt,
// kx-column-versus-mesh) keep of kx-column's rules for a command line: its
// numbers (kvt::ReadReal of kvt_decimal.h), the column's bounds checked with
// kx-column's words, and output that could not be written ending the run as
// a failure (inspect::OutputWritten). Header-only, from headers that are
// themselves so where it calls them, so that kx-mesh-ipopt links nothing of
// the host.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include "kvt_decimal.h"
#include "tools/choices.h"
#include "tools/column_start.h"

namespace kx_bench {

// The column as a command line gives it: each argument as given, for a
// refusal to echo, and its value.
struct ColumnArguments {
  double trays = 10, feedTray = 5, reflux = 100, distillate = 50;
  std::string given[4] = {"10", "5", "100", "50"};
};

// Reads the column's arguments (TRAYS, FEED_TRAY, REFLUX, DISTILLATE, those
// of `count` given) into `column` and checks them as kx-column checks its
// options: 2 to kx_examples::kMostTrays trays, the feed on one of them, a
// reflux above 0 and at most kx_examples::kMostReflux kmol/h, a distillate
// between 0 and the feed (`feed` kmol/h). "" when they hold, else what is
// wrong, in kx-column's words with the arguments' names.
inline std::string ReadColumn(char** arguments, int count, double feed, ColumnArguments& column) {
  const char* const names[] = {"TRAYS", "FEED_TRAY", "REFLUX", "DISTILLATE"};
  double* const values[] = {&column.trays, &column.feedTray, &column.reflux, &column.distillate};
  for (int k = 0; k < count && k < 4; ++k) {
    std::string why;
    if (!kvt::ReadReal(arguments[k], *values[k], why)) {
      // A count that is not a number is refused as one out of its range is,
      // below, with the range it takes.
      if (k >= 2) return std::string(names[k]) + " takes " + why;
      *values[k] = std::nan("");
      column.given[k] = std::string("\"") + arguments[k] + "\"";
    } else {
      column.given[k] = arguments[k];
    }
  }
  auto shown = [](double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", x);
    return std::string(text);
  };
  const double trays = column.trays, feedTray = column.feedTray;
  if (!(trays == std::floor(trays) && trays >= 2 && trays <= kx_examples::kMostTrays))
    return "TRAYS takes a whole number from 2 to " + std::to_string(kx_examples::kMostTrays) + ", not " +
           column.given[0];
  if (!(feedTray == std::floor(feedTray) && feedTray >= 1 && feedTray <= trays))
    return count > 1 ? "FEED_TRAY takes a whole number from 1 to the number of trays (" + column.given[0] + "), not " +
                           column.given[1]
                     : "the default feed tray, " + column.given[1] + ", lies below the last of " + column.given[0] +
                           " trays: give FEED_TRAY from 1 to " + column.given[0];
  if (!(column.reflux > 0.0 && column.reflux <= kx_examples::kMostReflux))
    return "REFLUX takes a flow above 0 and at most " + shown(kx_examples::kMostReflux) + " kmol/hr, not " +
           column.given[2];
  if (!(column.distillate > 0.0 && column.distillate < feed))
    return "DISTILLATE takes a flow between 0 and the feed, " + shown(feed) + " kmol/hr, not " + column.given[3];
  return "";
}

}  // namespace kx_bench
