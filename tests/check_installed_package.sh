#!/bin/sh
# A program linked to the installed package builds and runs without a
# search path for its libraries. The build is installed to a scratch prefix
# as it stands (cmake --install: nothing is rebuilt); the consumer of
# tests/install/consumer, two lines of CMake (find_package(kxmodels), a
# program linked to kx::kxmodels), is configured against that prefix with
# the build's compiler and toolchain, built, and run with LD_LIBRARY_PATH
# unset, under the emulator the build runs its own programs with (none
# where it runs them itself). It makes a stage through its export and
# prints the type; it calls nothing of the host library, which the model
# library has to find.
# Usage: check_installed_package.sh CMAKE GENERATOR BUILD_DIR CONSUMER_DIR BUILD_TYPE CXX TOOLCHAIN|- [EMULATOR...]
[ $# -ge 7 ] || {
  echo "usage: check_installed_package.sh CMAKE GENERATOR BUILD_DIR CONSUMER_DIR BUILD_TYPE CXX TOOLCHAIN|- [EMULATOR...]"
  exit 2
}
cmake=$1 generator=$2 build=$3 consumer=$4 type=$5 cxx=$6 toolchain=$7
shift 7
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
log=$scratch/log
failed() {
  echo "check_installed_package.sh: $1"
  cat "$log"
  exit 1
}
"$cmake" --install "$build" --prefix "$scratch/prefix" >"$log" 2>&1 || failed "installing $build failed"
if [ "$toolchain" = - ]; then
  "$cmake" -S "$consumer" -B "$scratch/build" -G "$generator" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$scratch/prefix" >"$log" 2>&1
else
  "$cmake" -S "$consumer" -B "$scratch/build" -G "$generator" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$scratch/prefix" >"$log" 2>&1
fi || failed "configuring the consumer against the installed package failed"
"$cmake" --build "$scratch/build" >"$log" 2>&1 || failed "building the consumer against the installed package failed"
# The program lists the model library, not the host library: the run shows
# that the model library finds the host library itself.
needed=$(readelf -d "$scratch/build/demo" 2>&1) || failed "cannot read the consumer's dynamic section: $needed"
case $needed in
  *"[libkxmodels.so]"*) ;;
  *) failed "the consumer does not list libkxmodels.so: $needed" ;;
esac
case $needed in
  *"[libkvthost.so]"*) failed "the consumer lists libkvthost.so itself: $needed" ;;
esac
out=$(env -u LD_LIBRARY_PATH "$@" "$scratch/build/demo" 2>&1) || failed "the consumer did not run: $out"
echo "$out"
tab=$(printf '\t')
[ "$out" = "made Model STAGE${tab}V10" ] || failed "the consumer printed \"$out\", not \"made Model STAGE${tab}V10\""
