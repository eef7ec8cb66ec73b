// The heap of the programs that drive and solve large columns (kx-column,
// kx-bench, kx-column-versus-mesh), in pages of 2 MB where the kernel gives
// them only to memory that asks.
//
// A column of 1000 trays holds some 800 MB of objects, 4.7 real variables to
// a page of 4 KB, and each pass of the solve over its variables, equations
// and trees meets a new page at nearly every object: a miss of the address
// translation's cache, whose walk of the page tables a virtual machine makes
// through two sets of tables. In pages of 2 MB the same passes miss a few
// hundred times. glibc's allocator asks for such pages for its heap when its
// tunable glibc.malloc.hugetlb is 1, which it reads from the environment as
// the program starts, so the program is started again with it set.
#pragma once

namespace kx_examples {

// Whether a program started with these settings would gain by being started
// again with the tunable set: `tunables` is GLIBC_TUNABLES (null where not
// set: any value the user gave, even an empty one, stands), `preload`
// LD_PRELOAD (an allocator preloaded, or valgrind's, replaces glibc's, whose
// tunable then changes nothing), `transparentHugePages` the text of
// /sys/kernel/mm/transparent_hugepage/enabled (null where it cannot be read):
// only "[madvise]" gives huge pages to memory that asks and to no other
// ("[always]" gives them to the heap already, "[never]" to nothing).
bool GainsFromHugePageHeap(const char* tunables, const char* preload, const char* transparentHugePages);

// Called first thing in main: where GainsFromHugePageHeap holds for this
// process, sets GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.
// mmap_threshold=33554432 (the heap in huge pages, and blocks of up to 32 MB
// taken from it rather than from mappings of their own) and starts the
// program again from its own file with the same arguments; returns where it does
// not, or where starting again fails (the program then runs as it is).
// Builds for other machines than x86-64 Linux with glibc return at once
// (the 32-bit build's programs run under an emulator). The sanitizers'
// build starts again all the same, where their allocator takes no heed of
// the tunable: its tests run this path.
void UseHugePageHeap(char** argv);

}  // namespace kx_examples
