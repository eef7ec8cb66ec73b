// The solver's structure on systems given by their patterns alone (which
// unknowns each equation mentions): a largest matching, also where the
// greedy pass leaves an equation that only an augmenting path matches, or
// one that only a later phase of the searches matches; the blocks of a
// known block-triangular matrix in the order they can be solved; and the
// over- and under-determined parts of a structurally singular system.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kvt_structure.h"

namespace {

using kvt::solver::ComponentList;
using kvt::solver::Row;
using kvt::solver::UnknownList;

// Rows over the lists of unknowns given (the lists outlive the rows).
std::vector<Row> PatternRows(const std::vector<std::vector<int>>& pattern) {
  std::vector<Row> rows(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) rows[i].unknowns = UnknownList(pattern[i].data(), pattern[i].size());
  return rows;
}

std::size_t Uses(const std::vector<std::vector<int>>& pattern) {
  std::size_t n = 0;
  for (const auto& p : pattern) n += p.size();
  return n;
}

// Each row matched to an unknown it mentions, each unknown to one row.
void ExpectPerfectMatching(const std::vector<std::vector<int>>& pattern, const std::vector<int>& rowOf,
                           const std::vector<int>& colOf) {
  ASSERT_EQ(colOf.size(), pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const int j = colOf[i];
    ASSERT_GE(j, 0) << "row " << i << " unmatched";
    EXPECT_EQ(rowOf[static_cast<std::size_t>(j)], static_cast<int>(i));
    bool mentioned = false;
    for (int k : pattern[i]) mentioned = mentioned || k == j;
    EXPECT_TRUE(mentioned) << "row " << i << " matched to unknown " << j << ", which it does not mention";
  }
}

std::vector<std::vector<int>> Blocks(const ComponentList& c) {
  std::vector<std::vector<int>> blocks;
  for (std::size_t b = 0; b < c.size(); ++b) blocks.emplace_back(c.Begin(b), c.End(b));
  return blocks;
}

TEST(SolverStructureTest, AnAugmentingPathMatchesWhatTheGreedyPassLeaves) {
  // Four rows on three unknowns: whatever the matching, one row is left
  // over, and the other three take every unknown.
  const std::vector<std::vector<int>> pattern = {{0, 1}, {0}, {1, 2}, {2}};
  const std::vector<Row> rows = PatternRows(pattern);
  std::vector<int> rowOf, colOf;
  kvt::solver::MatchEquations(rows, 3, rowOf, colOf);
  int unmatched = 0;
  for (int j : colOf) unmatched += j < 0;
  EXPECT_EQ(unmatched, 1);
  for (int i : rowOf) EXPECT_GE(i, 0);

  // The greedy pass gives row 0 x0 and row 2 x1, and leaves row 1, which
  // can take x0 alone: it does once row 0 has moved on to x1 and row 2 on to
  // x2 (one augmenting path through both).
  const std::vector<std::vector<int>> square = {{0, 1}, {0}, {1, 2}};
  std::vector<int> squareRowOf, squareColOf;
  kvt::solver::MatchEquations(PatternRows(square), 3, squareRowOf, squareColOf);
  ExpectPerfectMatching(square, squareRowOf, squareColOf);
  EXPECT_EQ(squareColOf, (std::vector<int>{1, 0, 2}));
}

TEST(SolverStructureTest, ARowThatAPhaseCouldNotMatchIsSearchedFromAgainInTheNext) {
  // The greedy pass gives row 0 x2 and row 1 x0, and leaves rows 2 and 3.
  // The first phase's search from row 2 enters x0, moves row 1 on to x1 and
  // takes x0; the search from row 3, which mentions x0 alone, may not enter
  // it again in that phase and fails. The next phase matches row 3 to x0,
  // row 2 moving on to x2 and row 0 to x3.
  const std::vector<std::vector<int>> pattern = {{2, 3}, {0, 1}, {0, 2}, {0}};
  std::vector<int> rowOf, colOf;
  kvt::solver::MatchEquations(PatternRows(pattern), 4, rowOf, colOf);
  ExpectPerfectMatching(pattern, rowOf, colOf);
  EXPECT_EQ(colOf, (std::vector<int>{3, 1, 2, 0}));
}

TEST(SolverStructureTest, TheBlocksOfABlockTriangularMatrixComeInTheOrderTheyCanBeSolved) {
  // Three blocks, their rows listed last first: {5} in x0 alone, {3, 4} in
  // x1 and x2 (using x0), and {0, 1, 2} a cycle in x3, x4, x5 (using x2).
  const std::vector<std::vector<int>> pattern = {
      {3, 4, 2},  // row 0
      {4, 5},     // row 1
      {5, 3},     // row 2
      {0, 1, 2},  // row 3
      {1, 2},     // row 4
      {0},        // row 5
  };
  const std::vector<Row> rows = PatternRows(pattern);
  std::vector<int> rowOf, colOf;
  kvt::solver::MatchEquations(rows, 6, rowOf, colOf);
  ExpectPerfectMatching(pattern, rowOf, colOf);
  const ComponentList blocks = kvt::solver::StrongComponents(rows, rowOf, Uses(pattern));
  EXPECT_EQ(Blocks(blocks), (std::vector<std::vector<int>>{{5}, {3, 4}, {0, 1, 2}}));
  EXPECT_EQ(blocks.rows.size(), pattern.size());

  // A lower triangular matrix splits into blocks of one, row by row; a full
  // one is one block.
  const std::vector<std::vector<int>> lower = {{0}, {0, 1}, {0, 1, 2}};
  const std::vector<Row> lowerRows = PatternRows(lower);
  kvt::solver::MatchEquations(lowerRows, 3, rowOf, colOf);
  EXPECT_EQ(Blocks(kvt::solver::StrongComponents(lowerRows, rowOf, Uses(lower))),
            (std::vector<std::vector<int>>{{0}, {1}, {2}}));
  const std::vector<std::vector<int>> full = {{2, 1, 0}, {0, 2, 1}, {1, 0, 2}};
  const std::vector<Row> fullRows = PatternRows(full);
  kvt::solver::MatchEquations(fullRows, 3, rowOf, colOf);
  EXPECT_EQ(Blocks(kvt::solver::StrongComponents(fullRows, rowOf, Uses(full))),
            (std::vector<std::vector<int>>{{0, 1, 2}}));
}

TEST(SolverStructureTest, TheUnpairedPartsOfAStructurallySingularSystem) {
  // Rows 0 and 1 both determine x0 alone (over-determined); row 2 is the one
  // equation in x1 and x2 (under-determined); row 3 in x3 pairs up.
  const std::vector<std::vector<int>> pattern = {{0}, {0}, {1, 2}, {3}};
  const std::vector<Row> rows = PatternRows(pattern);
  const std::vector<int> used = {0, 1, 2, 3};
  std::vector<int> rowOf, colOf;
  kvt::solver::MatchEquations(rows, 4, rowOf, colOf);
  const kvt::solver::UnpairedParts parts = kvt::solver::Unpaired(rows, used, 4, rowOf, colOf);
  EXPECT_EQ(parts.overRows, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(parts.overUnknowns, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(parts.underRows, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(parts.underUnknowns, (std::vector<bool>{false, true, true, false}));

  // A square system that pairs up has neither part.
  const std::vector<std::vector<int>> square = {{0, 1}, {1}};
  const std::vector<Row> squareRows = PatternRows(square);
  kvt::solver::MatchEquations(squareRows, 2, rowOf, colOf);
  const kvt::solver::UnpairedParts none = kvt::solver::Unpaired(squareRows, {0, 1}, 2, rowOf, colOf);
  EXPECT_EQ(none.overRows, (std::vector<bool>{false, false}));
  EXPECT_EQ(none.underUnknowns, (std::vector<bool>{false, false}));
}

}  // namespace
