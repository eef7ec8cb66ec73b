#!/bin/sh
# Configures and builds the native sanitizer build (used by ./check; the tests
# run on it, the inspector on build/release).
set -e
cd "$(dirname "$0")/.."
# As many parallel jobs as the machine has cores, or KX_JOBS of them when set.
. tools/jobs.sh
# Line tables are enough for the sanitizers' reports and backtraces, and full
# debug information costs some 6 % of this build's compile; the model
# library compiles a few sources to a unit (KX_UNITY_MODELS), a third less.
# The installed headers are compiled alone in the 32-bit build alone
# (KX_HEADERS_ALONE).
cmake -S . -B build/native -G Ninja -DKX_SANITIZE=ON -DKX_BENCHMARK=ON -DCMAKE_BUILD_TYPE=Debug \
  -DKX_DEBUG_INFO=lines -DKX_UNITY_MODELS=ON -DKX_HEADERS_ALONE=OFF >/dev/null
cmake --build build/native -j "$jobs" >&2
