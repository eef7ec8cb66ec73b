#!/bin/sh
# Configures and builds the inspector's own Release build (build/release):
# only what ./inspect and kx-column run (the model and fixture libraries, the
# stand-in host, kx-inspect and kx-column), without debug information. It is
# optimised at -O1, the solver's units at -O3 (CMakeLists.txt keeps them at
# -O3 in a Release build, -O2 in the others): a model unit compiles in half
# the time it takes at -O3, and a first ./inspect waits for all of them. The tests keep the sanitizer build (tools/build_native.sh). It runs as
# many parallel jobs as the machine has cores, or KX_JOBS of them when set.
set -e
cd "$(dirname "$0")/.."
. tools/jobs.sh
if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_DEBUG_INFO=none \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" >/dev/null
fi
cmake --build build/release -j "$jobs" --target kx-inspect kx-column >&2
