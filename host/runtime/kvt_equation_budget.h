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
// A nonzero of a drive whose caller prints every equation with its terms
// (the inspector's report): the text that names its member besides, some 28
// bytes a term in a procedure call's list of arguments. A procedure whose
// every output takes every input (USERREACTION at 250 components and 250
// reactions: 15.8 million nonzeros, a report of 440 MB) is then refused
// before its trees are built.
constexpr long long kBytesPerPrintedNonzero = 32;
// The nonzeros announced between two checks of the count.
constexpr int kNonZerosBetweenChecks = 4096;

// Starts the count of a drive's announcement at 0, each nonzero costing
// kBytesPerNonzero, and kBytesPerPrintedNonzero more when `printed`.
void StartAnnouncement(bool printed = false);
// What a nonzero of the drive under way costs.
long long BytesPerNonzero();
// Counts `count` more nonzeros announced by `who` (an object's full name,
// read only for the message); throws LimitExceeded when their storage would
// pass the memory budget left, naming the nonzeros, the bytes and the budget.
void CountAnnouncedNonZeros(long long count, const std::string& who);
// The nonzeros and equations the types of the drive's announcement counted
// ahead of their equations (kvtCheckNonZerosAhead), for a type's counts to be
// compared with what its equations then announce.
long long NonZerosCountedAhead();
long long EquationsCountedAhead();
}  // namespace kvt

// Before `who` announces its `equations` equations: throws
// kvt::LimitExceeded when they, with `count` nonzeros more than those
// announced so far, would pass the memory budget left, naming them with `what` (the sizes that multiply to that
// count), so that a type whose nonzeros grow as a product of its sizes is
// refused before it builds a tree. Both counts are at most what the
// equations announce (procedure calls' outputs among the equations): a drive refused so would be refused as its
// announcement passed the budget. A model library looks this function up weakly; a host without it checks the count as
// it is announced only.
extern "C" void kvtCheckNonZerosAhead(long long count, long long equations, const char* who, const char* what);
