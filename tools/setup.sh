#!/bin/sh
# Installs what the build needs on a fresh Debian machine (run as root).
# Quiet when everything is already there.
set -e
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
command -v g++ >/dev/null 2>&1 || need="$need g++"
[ -d /usr/lib/gcc/x86_64-linux-gnu/12/32 ] || need="$need g++-multilib"
command -v qemu-i386 >/dev/null 2>&1 || need="$need qemu-user"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
[ -f /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ] || need="$need libgtest-dev"
[ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
command -v nm >/dev/null 2>&1 || need="$need binutils"
# The formatter tests/check_format.sh checks the sources with.
command -v clang-format-14 >/dev/null 2>&1 || need="$need clang-format-14"
[ -f /usr/include/eigen3/Eigen/SparseLU ] || need="$need libeigen3-dev"
# KLU, for the coupled blocks' LU (the build takes Eigen's SparseLU without it).
[ -f /usr/include/suitesparse/klu.h ] || need="$need libsuitesparse-dev"
# IPOPT, for the benchmark's independent model of the column only.
[ -f /usr/include/coin/IpStdCInterface.h ] || need="$need coinor-libipopt-dev"
if [ -n "$need" ]; then
  echo "setup: installing$need" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || true
  # shellcheck disable=SC2086
  apt-get install -y -qq $need >/dev/null
fi
