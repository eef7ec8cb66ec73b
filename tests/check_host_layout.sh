#!/bin/sh
# The stand-in host's parts depend on one another one way. Each part is a
# folder of host/; a file may include headers of its own part and of the
# parts listed for it below, nothing else of the project:
#   runtime    the modelling runtime: nothing of the others
#   system     the system model library: the runtime
#   package    the ideal property package: nothing
#   base       the base model library: the runtime, the system library and
#              the package its property submodels evaluate
#   routines   the procedure routines: the runtime and the package
#   solver     the solver: the runtime (its residuals and derivatives)
#   flowsheet  blocks and streams: the runtime, system and base libraries
# kvtexp.h, the one header the model types include, stays at the top and
# gathers the runtime, the system library and the base library; no part
# includes it. The build enforces the same through each part's include
# directories (CMakeLists.txt); this check names the offending line.
# Usage: check_host_layout.sh [SOURCE_ROOT]
#        check_host_layout.sh --self-test   (the check against a table of
#                                            small trees, each one fault)
if [ "${1:-}" = --self-test ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  failures=0
  # file;the line it holds;what the check must say (pass, or a word of its
  # message). A tree holds one header per part besides the case's file.
  while IFS=';' read -r file line expect; do
    rm -rf "$scratch/host"
    for part in runtime system package base routines solver flowsheet; do
      mkdir -p "$scratch/host/$part"
      echo "#pragma once" >"$scratch/host/$part/$part.h"
    done
    echo '#include "runtime.h"' >"$scratch/host/kvtexp.h"
    mkdir -p "$(dirname "$scratch/host/$file")"
    echo "$line" >>"$scratch/host/$file"
    out=$(sh "$self" "$scratch" 2>&1) && got=pass || got=$out
    case $expect in
      pass) [ "$got" = pass ] ;;
      *) [ "$got" != pass ] && echo "$got" | grep -q -- "$expect" ;;
    esac || { echo "case $file ($line): expected $expect, got: $got"; failures=$((failures + 1)); }
  done <<'CASES'
system/a.cpp;#include "runtime.h";pass
base/a.cpp;#include "system.h";pass
base/a.h;#include "package.h";pass
routines/a.cpp;#include "package.h";pass
flowsheet/a.cpp;#include "base.h";pass
kvtexp.h;#include "base.h";pass
runtime/a.cpp;#include <vector>;pass
runtime/a.cpp;#include "system.h";of the system part
runtime/a.h;  #  include "base.h";of the base part
system/a.cpp;#include "base.h";of the base part
package/a.cpp;#include "runtime.h";of the runtime part
routines/a.cpp;#include "base.h";of the base part
solver/a.cpp;#include "flowsheet.h";of the flowsheet part
runtime/a.cpp;#include "kvtexp.h";the model types' header
runtime/a.cpp;#include "frame/frame.h";not a header of the host
stray.cpp;#include "runtime.h";belongs to no part
extra/a.h;#include "runtime.h";is not a part of the host
base/deep/a.h;#include "runtime.h";lie directly in its folder
CASES
  exit $failures
fi
root=${1:-$(dirname "$0")/..}
cd "$root/host" || { echo "no host/ under $root"; exit 1; }

may_use() {
  case $1 in
    runtime) echo "runtime" ;;
    system) echo "system runtime" ;;
    package) echo "package" ;;
    base) echo "base runtime system package" ;;
    routines) echo "routines runtime package" ;;
    solver) echo "solver runtime" ;;
    flowsheet) echo "flowsheet runtime system base" ;;
    top) echo "runtime system base" ;;
    *) return 1 ;;
  esac
}

# The part that holds a header (empty when none does).
part_of() {
  for found in */"$1"; do
    [ -f "$found" ] && { echo "${found%%/*}"; return; }
  done
  [ -f "$1" ] && echo top
}

status=0
for file in $(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort); do
  case $file in
    */*/*) echo "host/$file: a part's files lie directly in its folder"; status=1; continue ;;
    */*) part=${file%%/*} ;;
    kvtexp.h) part=top ;;
    *) echo "host/$file: belongs to no part (each file lies in its part's folder)"; status=1; continue ;;
  esac
  allowed=$(may_use "$part") || { echo "host/$file: $part is not a part of the host"; status=1; continue; }
  for name in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    target=$(part_of "$name")
    if [ -z "$target" ]; then
      echo "host/$file includes \"$name\", which is not a header of the host"
      status=1
    elif [ "$target" = top ] && [ "$part" != top ]; then
      echo "host/$file includes \"$name\", the model types' header"
      status=1
    elif ! echo " $allowed " | grep -q " $target "; then
      echo "host/$file ($part) includes \"$name\" of the $target part: $part may use only $allowed"
      status=1
    fi
  done
done
exit $status
