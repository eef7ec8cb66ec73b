// The structure of the equations in force, from which unknowns each row
// mentions alone: a largest matching of rows to unknowns, the parts of the
// system that do not pair up, and the strongly connected components (the
// blocks) in the order they can be solved (kvt_structure.cpp).
#pragma once
#include <cstddef>
#include <vector>

#include "kvt_rows.h"

namespace kvt::solver {

// Matches each equation to a free variable of its own (augmenting paths,
// after a first greedy pass), a largest matching: rowOf (unknown -> row, for
// `unknowns` unknowns) and colOf (row -> unknown), -1 where unmatched.
void MatchEquations(const std::vector<Row>& rows, std::size_t unknowns, std::vector<int>& rowOf,
                    std::vector<int>& colOf);

// The parts of a system whose equations and variables do not pair up, from
// a largest matching (rowOf, colOf as MatchEquations makes them): each row
// (by its place) and each unknown marked where it belongs. `used`: the
// unknowns the rows use, the only ones the under-determined part starts
// from.
struct UnpairedParts {
  std::vector<bool> overRows, overUnknowns;    // over-determined
  std::vector<bool> underRows, underUnknowns;  // under-determined
};
UnpairedParts Unpaired(const std::vector<Row>& rows, const std::vector<int>& used, std::size_t unknowns,
                       const std::vector<int>& rowOf, const std::vector<int>& colOf);

// The strongly connected components of the rows under a matching (rowOf:
// unknown -> row), each component's rows ascending, the components in the
// order they can be solved. `uses`: how many unknowns the rows mention in
// all (room for the edges).
ComponentList StrongComponents(const std::vector<Row>& rows, const std::vector<int>& rowOf, std::size_t uses);

}  // namespace kvt::solver
