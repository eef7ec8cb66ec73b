// The steps of the column's start that its tests drive on small systems of
// their own: the two eliminations of a Newton step's linear system over the
// stages, a neighbouring column's profile fitted to this column's stages,
// and a front moved to the column's overall benzene balance. The start
// itself is StageProfile (tools/column_start.h).
#pragma once

#include <array>
#include <vector>

#include "tools/column_start.h"

namespace kx_examples {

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
