#!/bin/sh
# Configures and builds the benchmark's Release build (build/bench), from
# which the figures of docs/performance.md are taken: optimised as a shipped
# build is, with the benchmark on, and with Google Benchmark built here in
# Release from Debian's sources of the installed version (Debian's library is
# built without NDEBUG and flags every run "Library was built as DEBUG").
# The sources are fetched once into build/google-benchmark with apt-get,
# through a source list of their own, leaving the machine's apt setup alone.
#   sh tools/build_bench.sh [TARGET...]   (default: kx-bench kx-mesh-ipopt)
# It runs as many parallel jobs as the machine has cores, or KX_JOBS of them.
set -e
cd "$(dirname "$0")/.."
. tools/jobs.sh
root=$(pwd)
src="$root/build/google-benchmark"
version=$(dpkg-query -W -f='${source:Upstream-Version}' libbenchmark-dev)
debian=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
tree="$src/benchmark-$version"
if [ ! -f "$tree/CMakeLists.txt" ]; then
  mkdir -p "$src/lists/partial"
  . /etc/os-release
  echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" >"$src/sources.list"
  # apt-get with the list and the lists' folder of the sources alone (the
  # tree's path may hold blanks: each option a word of its own).
  own_apt() {
    apt-get -o "Dir::Etc::SourceList=$src/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
      -o "Dir::State::Lists=$src/lists" "$@"
  }
  own_apt update >&2
  (cd "$src" && own_apt source --download-only "benchmark=$debian" >&2)
  tar -xzf "$src/benchmark_$version.orig.tar.gz" -C "$src"
fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_BENCHMARK=ON -DKX_DEBUG_INFO=none \
  "-DKX_BENCHMARK_SOURCE=$tree" >/dev/null
if [ $# -eq 0 ]; then set -- kx-bench kx-mesh-ipopt; fi
cmake --build build/bench -j "$jobs" --target "$@" >&2
