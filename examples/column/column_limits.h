// The bounds of the column a command line gives kx-column and the
// benchmark's programs (bench/bench_arguments.h), the texts their usages and
// refusals give of them, and the check of a column's values against them.
// Header-only, of no header of the host but its reader of numbers' (itself
// header-only), so that kx-mesh-ipopt links nothing of the host.
#pragma once
#include <cmath>
#include <string>

#include "kvt_decimal.h"

namespace kx_examples {

// The fewest and the most trays the column tools build: a column of 1000
// trays takes about 0.4 s of processor time (fed on tray 5; 0.55 s fed on
// tray 500) and 220 MB to drive and solve in a Release build
// (docs/performance.md gives the instructions of each size and the commands
// that measure them), and the time and memory grow with the trays.
constexpr int kLeastTrays = 2;
constexpr int kMostTrays = 1000;

// The largest reflux (kmol/h) the column tools take. A tray of the stage's
// default size passes at most about 40,000 kmol/h of liquid: at a larger
// reflux the trays fill with liquid and the column stands out of its range
// (examples/column/column_range.h), which the solve still tells up to this bound; past
// it the flows leave no digit of the column's own to the balances (1e9 + 100
// kmol/h of feed is 1e9 to ten digits).
constexpr double kMostReflux = 1e9;

// "2 to 1000": the trays a column may have, as usages and refusals give it.
inline std::string TraysRange() { return std::to_string(kLeastTrays) + " to " + std::to_string(kMostTrays); }

// A flow as usages and refusals give it ("1e+09", "100").
inline std::string FlowText(double kmolPerHour) { return kvt::ShortestText(kmolPerHour); }

// What the reflux and the distillate take, as usages and refusals give it.
inline std::string RefluxRange() { return "a flow above 0 and at most " + FlowText(kMostReflux) + " kmol/hr"; }
inline std::string DistillateRange(double feed) {
  return "a flow between 0 and the feed, " + FlowText(feed) + " kmol/hr";
}

// Reads the text of a count or flow given under `name` into `out`: "" where
// it is a number, or a count that is none (`out` then NaN, for
// ColumnRefused to refuse with the range it takes); else the refusal, with
// the range `range` of the flows it takes (one that is no decimal number,
// or one a double does not hold: past the largest, or nonzero and smaller
// in size than the smallest normal double).
inline std::string ReadColumnNumber(const std::string& text, const std::string& name, bool count,
                                    const std::string& range, double& out) {
  const kvt::DecimalFault fault = kvt::ReadDecimal(text, out);
  if (fault == kvt::DecimalFault::None) return "";
  if (count) {
    out = std::nan("");
    return "";
  }
  const std::string quoted = "\"" + text + "\"";
  if (fault == kvt::DecimalFault::Form) return name + " takes a decimal number, not " + quoted;
  return name + " takes " + range + ", " +
         (fault == kvt::DecimalFault::Overflow ? kvt::NoLargerThanDouble() : kvt::NoSmallerThanNormal()) + ", not " +
         quoted;
}

// A column's values as a command line gives them, each named as the program
// names it (kx-column's options, the benchmark's arguments), with its text
// as given for a refusal to echo.
struct ColumnValues {
  double trays, feedTray, reflux, distillate;
  const char* names[4];      // "--trays" or "TRAYS", and so on
  const std::string* given;  // the four texts as given
  bool feedTrayGiven;        // false where the feed tray is the default
};

// "" where the column's values hold: a whole number of trays in TraysRange,
// the feed on one of them, a reflux above 0 and at most kMostReflux, a
// distillate between 0 and the feed (`feed` kmol/h); else what is wrong,
// with the value's name and its text as given.
inline std::string ColumnRefused(const ColumnValues& c, double feed) {
  const std::string* given = c.given;
  if (!(c.trays == std::floor(c.trays) && c.trays >= kLeastTrays && c.trays <= kMostTrays))
    return std::string(c.names[0]) + " takes a whole number from " + TraysRange() + ", not " + given[0];
  if (!(c.feedTray == std::floor(c.feedTray) && c.feedTray >= 1 && c.feedTray <= c.trays))
    return c.feedTrayGiven ? std::string(c.names[1]) + " takes a whole number from 1 to the number of trays (" +
                                 given[0] + "), not " + given[1]
                           : "the default feed tray, " + given[1] + ", lies below the last of " + given[0] +
                                 " trays: give " + c.names[1] + " from 1 to " + given[0];
  if (!(c.reflux > 0.0 && c.reflux <= kMostReflux))
    return std::string(c.names[2]) + " takes " + RefluxRange() + ", not " + given[2];
  if (!(c.distillate > 0.0 && c.distillate < feed))
    return std::string(c.names[3]) + " takes " + DistillateRange(feed) + ", not " + given[3];
  return "";
}

}  // namespace kx_examples
