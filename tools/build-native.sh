#!/bin/sh
# Configures and builds the native sanitizer build (used by ./check; the tests
# run on it, the inspector on build/release).
set -e
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/native -G Ninja -DKX_SANITIZE=ON -DKX_BENCHMARK=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native -j "$jobs" >&2
