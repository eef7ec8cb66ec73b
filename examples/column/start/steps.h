// The steps of the column's start that its tests drive on small systems of
// their own: the one loop by which it runs its fallbacks and keeps the
// lowest, the stages' balance, the pseudo-transient steps' time step, the
// two eliminations of a Newton step's linear system over the stages, a
// neighbouring column's profile fitted to this column's stages, and a front
// moved to the column's overall benzene balance. The start itself is
// StageProfile (examples/column/start/start.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "examples/column/start/start.h"

namespace kx_examples {

// The start's one rule for what it keeps, of the runs of the stages' steps
// together and of the profiles they settle: the result of the lower largest
// balance over its terms (`least`); the one kept before where they are
// equal or the new one's is not a number.
template <class Result>
void KeepLower(Result& kept, Result&& candidate) {
  if (candidate.least < kept.least) kept = std::move(candidate);
}

// The bound of one of the start's fallbacks, a rule of the kind `Rule`
// (RunFallbacks): made only where the result kept so far ends above `above`,
// the solve's tolerance unless Above sets another.
template <class Rule>
struct Bounded {
  double above = kSolveTolerance;
  constexpr Rule Above(double bound) const {
    Rule rule = static_cast<const Rule&>(*this);
    rule.above = bound;
    return rule;
  }
};

// The start's one loop over an ordered list of fallbacks: each made in turn
// by `make` (none where it cannot be made) only where the result kept so
// far ends above the fallback's bound (`above`), and kept by KeepLower.
template <class Result, class Fallback, std::size_t N, class Make>
void RunFallbacks(Result& kept, const Fallback (&fallbacks)[N], Make&& make) {
  for (const Fallback& fallback : fallbacks) {
    if (!(kept.least > fallback.above)) continue;
    std::optional<Result> made = make(fallback);
    if (made) KeepLower(kept, std::move(*made));
  }
}

// Stage j's benzene balance, taken in its minor component, over a scale of
// both components' terms that is smooth in the stage's log-odds, `scale`
// that scale over the minor component's fraction (the balance of the
// stages' steps together). The stage takes in the liquid `lin` from above
// (on the top stage the reflux, of the top vapour's composition), the vapour
// `vin` from below and `feed` kmol/h of benzene fraction zb, and gives off
// the liquid l and the vapour v.
double SmoothBalance(const StageEstimate& s, int j, double lin, double vin, double feed, double zb, double l, double v,
                     double& scale);

// The pseudo-transient steps' rule for their time step dt, of the stages'
// steps together and of the compositions' for the flows held, from a
// largest balance `now` to `next` (kTransientRefusedAbove and the rest):
// whether the step is taken, and dt changed.
bool TransientTimeStep(double now, double next, double leastGrowth, bool byRatioWhereRising, double& dt);

// The stages' Jacobian: block j's rows against the unknowns of blocks
// j - 1, j and j + 1, each 2 x 2, row-major: jac[j][k][2 * row + column].
using Block = std::array<double, 4>;
using BlockRows = std::vector<std::array<Block, 3>>;

// The step of jac less `shift` on the diagonal of each block's first row,
// for the right-hand side -r: by elimination in the band with partial
// pivoting (BandStep) or by block elimination (BlockStep). A singular
// system gives a step that is not a number.
void BandStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
              std::vector<double>& step);
void BlockStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
               std::vector<double>& step);

// The profile `from`, of a column with the same feed tray and a tray more or
// less below it, fitted to `stages` stages.
StageEstimate FittedProfile(const StageEstimate& from, int feedTray, int stages);

// `from` with the front at its bottom (`bottom` set) or top end moved to
// where that end's product honours the overall benzene balance; false, `to`
// untouched, where no front is moved.
bool FrontMovedToTheBalance(const ColumnSpecification& spec, const StageEstimate& from, bool bottom, StageEstimate& to);

}  // namespace kx_examples
