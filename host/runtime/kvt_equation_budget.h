// The storage a drive's equations will take, counted against the memory
// budget as the types announce them and before any is built: the pattern's
// two entries, a leaf or more of a residual's tree and an entry of the
// solver's matrix for each nonzero, a tree's root and records for each
// equation. Announcing is itself a pass over every equation: a drive whose
// nonzeros would pass the budget left stops as the count passes it, not
// after the announcement is whole.
#pragma once
#include <string>

namespace kvt {

constexpr long long kBytesPerNonzero = 48;
constexpr long long kBytesPerEquation = 400;
// The nonzeros announced between two checks of the count.
constexpr int kNonZerosBetweenChecks = 4096;

// Starts the count of a drive's announcement at 0.
void StartAnnouncement();
// Counts `count` more nonzeros announced by `who` (an object's full name,
// read only for the message); throws LimitExceeded when their storage would
// pass the memory budget left, naming the nonzeros, the bytes and the budget.
void CountAnnouncedNonZeros(long long count, const std::string& who);

}  // namespace kvt
