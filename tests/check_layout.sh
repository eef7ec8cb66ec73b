#!/bin/sh
# The tree's parts depend on one another one way: the stand-in host's parts,
# the layers of the model library, and the programs above both. The build
# enforces the first two through each part's and each layer's include
# directories (CMakeLists.txt); this check names the offending line.
#
# The host: each part is a folder of host/; a file may include headers of its
# own part and of the parts listed for it below, nothing else of the project:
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
# includes it (the build publishes it from a folder that holds it alone).
#
# The model library: its layers, each a folder or a few, in order:
#   frame       frame/
#   members     members/
#   procedures  procedures/
#   helpers     the folders of models/ that CMakeLists.txt names in
#               KX_MODEL_HELPERS: what several families share
#   family      every other folder of models/, each a family of types
#   library     library/: the exported types' list and what is made of it
# A file includes headers of its own layer and of the layers before it, and
# of the host's platform (kvtexp.h and the runtime, system and base parts) by
# bare name.
# Includes are read in both forms, "..." and <...>: a name in angle brackets
# that is a header of the project (of the library by its path, of the host
# by bare name or by a path, <solver/x.h>, <host/solver/x.h>) or a relative
# path (<../host/solver/x.h>) is judged as a quoted one (the others are the
# system's and the libraries'); a library file names a host header by bare
# name alone. A host file may name a header of another part by its path from
# its own folder ("../package/kvt_thermo.h").
# Every header and source is read, and so is every file one of them
# includes, whatever its name ("kvt_x.inc", "frame/x.inc"): its includes
# are judged as the including file's part or layer would have them. An
# include that names its header through a macro (#include KX_HEADER) is
# refused in both halves: the line does not say what it includes.
# The build: CMakeLists.txt gives the model library's targets (kxmodels and
# its layers, and kvthost, whose public folders they see) the headers of the
# host's platform alone: KX_HOST_PLATFORM names at most the runtime, system
# and base parts, no include folder or library of the package, routines,
# solver or flowsheet part is given to those targets, nor host/ itself, nor
# (to kvthost and the layers) the top of the tree. A family is its own layer: it includes another family's header
# only where that header states a type which the including file names (its
# base, or the class of a submodel it holds).
#
# The programs, each in a folder of its own, above the model library and the
# host (they link kvthost_drivers and see every part's headers by bare name):
#   inspector        kx-inspect (the targets kx_inspector, kx_inspector_parts)
#   examples/NAME    an example, its parts in folders directly under it:
#                    examples/column, kx-column (kx_column_flowsheet,
#                    kx_column_program), its start in examples/column/start
#   command_line     what both programs' command lines share
# A program's file includes its own program's files, command_line/, the
# model library and the host, never the other program's nor anything of
# tests/, bench/, scripts/ or tools/; command_line/ includes neither
# program. A program's targets compile its own folder's sources alone, and
# every source of its folder. scripts/ holds the Python scripts alone
# (*.py), tools/ the shell scripts alone (*.sh): neither holds C++.
# Usage: check_layout.sh [SOURCE_ROOT]
#        check_layout.sh --self-test   (the check against a table of small
#                                       trees, each one fault)
if [ "${1:-}" = --self-test ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  failures=0
  # A tree: one header per host part, and for the library one header per
  # layer folder (models/streams a helper folder, models/pipes and
  # models/vessels families, the vessel header stating the type KX_DRUM);
  # a header and a source of the inspector, of the column example and of
  # its start (each compiled by its program's target; the inspector's
  # includes a file of another kind), a header of
  # command_line/, of the tests and of the benchmarks, a shell script of the
  # tools and a Python script of the scripts.
  tree() {
    rm -rf "$scratch"/*
    for part in runtime system package base routines solver flowsheet; do
      mkdir -p "$scratch/host/$part"
      echo "#pragma once" >"$scratch/host/$part/$part.h"
    done
    echo '#include "runtime.h"' >"$scratch/host/kvtexp.h"
    printf 'set(KX_MODEL_HELPERS streams)\nset(KX_HOST_PLATFORM runtime system base)\n' >"$scratch/CMakeLists.txt"
    for folder in frame members procedures models/streams models/pipes models/vessels library inspector \
                  examples/column examples/column/start command_line tests bench; do
      mkdir -p "$scratch/$folder"
      echo "#pragma once" >"$scratch/$folder/${folder##*/}.h"
    done
    printf '#include "inspector.h"\n#include "inspector_extra.inc"\n' >"$scratch/inspector/inspector.cpp"
    : >"$scratch/inspector/inspector_extra.inc"
    echo '#include "examples/column/column.h"' >"$scratch/examples/column/column.cpp"
    echo '#include "examples/column/start/start.h"' >"$scratch/examples/column/start/start.cpp"
    cat >>"$scratch/CMakeLists.txt" <<'TARGETS'
add_library(kx_inspector OBJECT inspector/inspector.cpp)
add_library(kx_inspector_parts OBJECT)
add_library(kx_column_flowsheet OBJECT examples/column/start/start.cpp)
add_library(kx_column_program OBJECT examples/column/column.cpp)
TARGETS
    mkdir -p "$scratch/tools" "$scratch/scripts"
    echo 'set -e' >"$scratch/tools/tools.sh"
    echo 'import sys' >"$scratch/scripts/scripts.py"
    echo 'class KX_DRUM { KX_FRAME(KX_DRUM, KX_GENERICMODEL) };' >>"$scratch/models/vessels/vessels.h"
    # A file of another kind that a source includes, in each half.
    echo '#include "runtime_extra.inc"' >"$scratch/host/runtime/runtime.cpp"
    : >"$scratch/host/runtime/runtime_extra.inc"
    echo '#include "frame/frame_extra.inc"' >"$scratch/frame/frame.cpp"
    : >"$scratch/frame/frame_extra.inc"
  }
  # tree;file;the line it holds;what the check must say (pass, or a word of
  # its message). A message starts with the file and, but where it is about
  # where the file lies, the line of the fault: the first line added.
  while IFS=';' read -r root file line expect; do
    tree
    mkdir -p "$(dirname "$scratch/$root/$file")"
    at=$(($(cat "$scratch/$root/$file" 2>/dev/null | wc -l) + 1))
    printf '%b\n' "$line" >>"$scratch/$root/$file"
    shown=${root#.}/$file
    shown=${shown#/}
    case $expect in
      "belongs to no"* | "lie directly"* | "is not a part"* | "not a shell"* | "not a Python"* | "compiled by no"*)
        where="$shown: " ;;
      *) where="$shown:$at: " ;;
    esac
    out=$(sh "$self" "$scratch" 2>&1) && got=pass || got=$out
    case $expect in
      pass) [ "$got" = pass ] ;;
      *) [ "$got" != pass ] && echo "$got" | grep -q -- "$expect" && [ "${got#"$where"}" != "$got" ] ;;
    esac || { echo "case $root/$file ($line): expected $where... $expect, got: $got"; failures=$((failures + 1)); }
  done <<'CASES'
host;system/a.cpp;#include "runtime.h";pass
host;base/a.cpp;#include "system.h";pass
host;base/a.h;#include "package.h";pass
host;routines/a.cpp;#include "package.h";pass
host;flowsheet/a.cpp;#include "base.h";pass
host;kvtexp.h;#include "base.h";pass
host;runtime/a.cpp;#include <vector>;pass
host;runtime/a.cpp;#include "system.h";of the system part
host;runtime/a.h;  #  include "base.h";of the base part
host;system/a.cpp;#include "base.h";of the base part
host;package/a.cpp;#include "runtime.h";of the runtime part
host;routines/a.cpp;#include "base.h";of the base part
host;solver/a.cpp;#include "flowsheet.h";of the flowsheet part
host;runtime/a.cpp;#include "kvtexp.h";the model types' header
host;runtime/a.cpp;#include "frame/frame.h";not a header of the host
host;stray.cpp;#include "runtime.h";belongs to no part
host;extra/a.h;#include "runtime.h";is not a part of the host
host;base/deep/a.h;#include "runtime.h";lie directly in its folder
host;runtime/a.cpp;#include <system.h>;of the system part
host;solver/a.cpp;#include <flowsheet.h>;of the flowsheet part
host;base/a.h;#include "../package/package.h";pass
host;system/a.h;#include "../package/package.h";of the package part
host;base/a.h;#include "../package/none.h";not a header of the host
host;runtime/a.cpp;#include <solver/solver.h>;of the solver part
host;runtime/a.cpp;#include "solver/solver.h";of the solver part
host;system/a.cpp;#include <host/solver/solver.h>;of the solver part
host;system/a.cpp;#include "host/solver/solver.h";of the solver part
host;runtime/a.cpp;#include <../solver/solver.h>;of the solver part
host;runtime/a.cpp;#include <../../host/solver/solver.h>;of the solver part
host;package/a.h;  #  include <base/../system/system.h>;of the system part
host;base/a.h;#include <../package/package.h>;pass
host;runtime/a.cpp;#include <kvtexp.h>;the model types' header
host;runtime/a.cpp;#include <../kvtexp.h>;the model types' header
host;runtime/a.cpp;#include <frame/frame.h>;not a header of the host
host;runtime/a.cpp;#include <inspector/inspector.h>;not a header of the host
host;runtime/a.cpp;#include "examples/column/column.h";not a header of the host
host;flowsheet/a.cpp;#include <tests/tests.h>;not a header of the host
host;runtime/a.cpp;#include <solver/none.h>;not a header of the host
host;runtime/a.cpp;#include <../../frame/frame.h>;not a header of the host
host;solver/a.cpp;#include <Eigen/Sparse>;pass
host;runtime/runtime_extra.inc;#include "../solver/solver.h";of the solver part
host;runtime/runtime_extra.inc;#include <solver/solver.h>;of the solver part
host;runtime/runtime_extra.inc;#include "runtime.h";pass
host;runtime/unread.inc;#include "../solver/solver.h";pass
host;runtime/a.cpp;#include KX_SOLVER_H;through the macro KX_SOLVER_H
host;base/a.h;  #  include KX_HEADER(solver);through the macro KX_HEADER
host;runtime/runtime_extra.inc;#include KX_SOLVER_H;through the macro KX_SOLVER_H
.;frame/a.h;#include "kvtexp.h";pass
.;frame/frame_extra.inc;#include "frame/frame.h";pass
.;frame/frame_extra.inc;#include <solver/solver.h>;of the host solver part
.;frame/frame_extra.inc;#include "flowsheet.h";not a header of the platform
.;frame/unread.inc;#include "flowsheet.h";pass
.;models/pipes/a.cpp;#include KX_SOLVER_H;through the macro KX_SOLVER_H
.;models/pipes/a.cpp;  #  include KX_HEADER(pipes);through the macro KX_HEADER
.;frame/frame_extra.inc;#include KX_SOLVER_H;through the macro KX_SOLVER_H
.;frame/a.h;#include_next <vector>;pass
.;frame/a.h;#include "system.h";pass
.;members/a.h;#include "frame/frame.h";pass
.;procedures/a.cpp;#include "members/members.h";pass
.;models/streams/a.h;#include "procedures/procedures.h";pass
.;models/pipes/a.cpp;#include "models/streams/streams.h";pass
.;models/pipes/a.cpp;#include "models/pipes/pipes.h";pass
.;models/pipes/a.h;#include "models/vessels/vessels.h"\nclass KX_COOLER : public KX_DRUM {};pass
.;models/pipes/a.h;#include "models/vessels/vessels.h"\n  x(Member, KX_DRUM, TANK);pass
.;library/a.cpp;#include "models/pipes/pipes.h";pass
.;library/a.cpp;#include "library/all_types.h";pass
.;models/pipes/a.cpp;#include "library/all_types.h";of the library layer
.;frame/a.h;#include "members/members.h";of the members layer
.;members/a.h;#include "procedures/procedures.h";of the procedures layer
.;procedures/a.h;#include "models/streams/streams.h";of the helpers layer
.;models/streams/a.h;#include "models/pipes/pipes.h";of the pipes family
.;frame/a.cpp;#include "library/library.h";of the library layer
.;models/vessels/a.cpp;#include "library/library.h";of the library layer
.;models/pipes/a.h;#include "models/vessels/vessels.h";neither derives from nor holds KX_DRUM
.;models/pipes/a.h;#include "models/vessels/vessels.h"\n// a KX_DRUMMER;neither derives from nor holds KX_DRUM
.;models/vessels/a.h;#include "models/pipes/pipes.h"\nclass KX_PIPE {};states no type
.;frame/a.h;#include "flowsheet.h";not a header of the platform
.;frame/a.h;#include "frame/none.h";not a header of the library
.;models/a.h;#include "frame/frame.h";belongs to no layer
.;models/pipes/deep/a.h;#include "frame/frame.h";lie directly in its folder
.;extra/a.h;#include "frame/frame.h";pass
.;frame/a.h;#include <system.h>;pass
.;frame/a.h;#include <vector>;pass
.;frame/a.h;#include <Eigen/Core>;pass
.;frame/report.cpp;#include <solver.h>;not a header of the platform
.;models/pipes/a.cpp;  #  include <flowsheet.h>;not a header of the platform
.;members/a.h;#include <procedures/procedures.h>;of the procedures layer
.;frame/a.h;#include "../host/package/package.h";of the host package part
.;frame/a.h;#include <solver/solver.h>;of the host solver part
.;models/pipes/a.cpp;#include <flowsheet/flowsheet.h>;of the host flowsheet part
.;models/pipes/a.cpp;#include <../host/solver/solver.h>;of the host solver part
.;members/a.h;#include <host/routines/routines.h>;of the host routines part
.;frame/a.h;#include <runtime/runtime.h>;of the host runtime part
.;members/a.h;#include <../frame/frame.h>;not a header of the library
.;models/pipes/a.cpp;#include <frame/../host/solver/solver.h>;of the host solver part
.;models/pipes/a.cpp;#include <frame/./frame.h>;not a header of the library
.;models/pipes/a.cpp;#include <inspector/inspector.h>;not a header of the library
.;models/pipes/a.cpp;#include "examples/column/column.h";not a header of the library
.;library/a.cpp;#include "command_line/command_line.h";not a header of the library
.;frame/a.h;#include <tests/tests.h>;not a header of the library
.;library/a.cpp;#include "tests/tests.h";not a header of the library
.;members/a.h;#include <solver/none.h>;not a header of the library
.;frame/a.h;#include <host/kvtexp.h>;not a header of the library
.;frame/a.h;#include <kvtexp.h>;pass
.;models/pipes/a.cpp;#include <frame/frame.h>;pass
.;CMakeLists.txt;target_include_directories(kx-tests PRIVATE ${CMAKE_SOURCE_DIR}/host/solver);pass
.;CMakeLists.txt;target_link_libraries(kx-tests PRIVATE kvthost_drivers);pass
.;CMakeLists.txt;set(KX_HOST_PLATFORM runtime system base solver);gives the model library the solver part
.;CMakeLists.txt;target_include_directories(kxmodels_frame PRIVATE ${CMAKE_SOURCE_DIR}/host/solver);gives the model library the solver part
.;CMakeLists.txt;target_include_directories(kvthost PUBLIC\n  ${CMAKE_SOURCE_DIR}/host/flowsheet);gives the model library the flowsheet part
.;CMakeLists.txt;target_link_libraries(kxmodels_${layer} PUBLIC kvthost kvthost_drivers);gives the model library the
.;CMakeLists.txt;target_link_libraries(kxmodels PUBLIC kvthost_routines);gives the model library the routines part
.;CMakeLists.txt;target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/platform>);pass
.;CMakeLists.txt;target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/host>);the host folder itself
.;CMakeLists.txt;target_include_directories(kvthost PUBLIC\n  $<INSTALL_INTERFACE:include/kxmodels/host>);the host folder itself
.;CMakeLists.txt;target_include_directories(kxmodels_frame PRIVATE ${CMAKE_SOURCE_DIR});the host folder itself
.;CMakeLists.txt;target_include_directories(kxmodels PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>);pass
.;inspector/a.h;#include "inspector.h";pass
.;inspector/a.h;#include "inspector/inspector.h";pass
.;inspector/a.h;#include <inspector/inspector.h>;pass
.;inspector/a.h;#include "command_line/command_line.h";pass
.;inspector/a.h;#include "models/pipes/pipes.h";pass
.;inspector/a.h;#include "library/library.h";pass
.;inspector/a.h;#include "flowsheet.h";pass
.;inspector/a.h;#include "kvtexp.h";pass
.;inspector/a.h;#include <vector>;pass
.;inspector/a.h;#include <gtest/gtest.h>;pass
.;examples/column/a.h;#include "examples/column/start/start.h";pass
.;examples/column/start/a.h;#include "examples/column/column.h";pass
.;examples/column/start/a.h;#include "start.h";pass
.;examples/column/a.h;#include "solver.h";pass
.;examples/column/a.h;#include "frame/frame.h";pass
.;command_line/a.h;#include "runtime.h";pass
.;inspector/inspector_extra.inc;#include "command_line/command_line.h";pass
.;inspector/unread.inc;#include "examples/column/column.h";pass
.;tools/extra.sh;true;pass
.;scripts/extra.py;print(1);pass
.;scripts/__pycache__/extra.cpython-311.pyc;cache;pass
.;CMakeLists.txt;add_library(kx_inspector_parts OBJECT inspector/a.cpp);pass
.;CMakeLists.txt;add_executable(kx-bench bench/a.cpp inspector/inspector.cpp examples/column/column.cpp);pass
.;inspector/a.h;#include "examples/column/column.h";of the column example
.;inspector/a.h;#include <examples/column/start/start.h>;of the column example
.;inspector/a.h;#include "../examples/column/column.h";of the column example
.;examples/column/a.h;#include "inspector/inspector.h";of the inspector
.;examples/column/start/a.h;#include <inspector/inspector.h>;of the inspector
.;examples/column/start/a.h;#include "../../../inspector/inspector.h";of the inspector
.;command_line/a.h;#include "inspector/inspector.h";of the inspector
.;command_line/a.h;#include "examples/column/column.h";of the column example
.;inspector/a.h;#include "tests/tests.h";of tests/
.;examples/column/a.h;#include <bench/bench.h>;of bench/
.;inspector/a.h;#include "inspector/none.h";not a file of the project
.;examples/column/a.h;#include "inspector.h";not a file of the project
.;inspector/a.h;#include <inspector/none.h>;not a file of the project
.;inspector/a.h;#include KX_HEADER;through the macro KX_HEADER
.;inspector/inspector_extra.inc;#include "examples/column/column.h";of the column example
.;inspector/inspector_extra.inc;#include KX_HEADER;through the macro KX_HEADER
.;examples/column/column.cpp;#include "column_extra.inc";not a file of the project
.;examples/column/report.cpp;#include "inspector/inspector.h";compiled by no target of the column example
.;inspector/a.cpp;// a source of its own;compiled by no target of the inspector
.;examples/other/a.cpp;// an example the check does not know;compiled by no target of the other example
.;examples/a.cpp;// a source of no example;belongs to no example
.;inspector/deep/a.h;#pragma once;lie directly in its folder
.;command_line/deep/a.h;#pragma once;lie directly in its folder
.;examples/column/start/deep/a.h;#pragma once;lie directly in its folder or in a folder directly under it
.;tools/sweep.py;print(1);not a shell script
.;tools/report.cpp;// the inspector's report, left in tools/;not a shell script
.;scripts/build.sh;true;not a Python script
.;scripts/report.h;#pragma once;not a Python script
.;CMakeLists.txt;add_library(kx_inspector_parts OBJECT examples/column/report.cpp);kx_inspector_parts, a target of the inspector, compiles examples/column/report.cpp
.;CMakeLists.txt;add_library(kx_column_program OBJECT\n  examples/column/column.cpp inspector/inspector.cpp);compiles inspector/inspector.cpp, which lies outside examples/column/
.;CMakeLists.txt;add_library(kx_inspector_parts OBJECT tools/report.cpp);which lies outside inspector/
CASES
  exit $failures
fi
root=${1:-$(dirname "$0")/..}
root=$(cd "$root" && pwd) || exit 1
[ -d "$root/host" ] || { echo "no host/ under $root"; exit 1; }
status=0

# ---- the host's parts
cd "$root/host"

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

# The folders a name in angle brackets must start with to be a path of the
# project rather than of the system or a library: the top of the tree's
# folders and the host's parts.
projectdirs=" $(cd "$root" && ls -d */ 2>/dev/null | tr -d / | tr '\n' ' ') $(ls -d */ | tr -d / | tr '\n' ' ') "

# The part that holds a header named from a file of the folder given (top
# for kvtexp.h, "outside" for a file of the project outside host/, empty for
# no file): a bare name is looked for in every part; a path is taken from
# the including file's folder, from host/ and from the top of the tree
# ("../package/x.h", <solver/x.h>, <host/solver/x.h>), in that order.
part_of() {
  case $2 in
    */*)
      for base in "host/$1" host .; do
        found=$(realpath -sm --relative-to="$root" "$root/$base/$2")
        case $found in ../*) continue ;; esac
        [ -f "$root/$found" ] || continue
        case $found in
          host/kvtexp.h) echo top ;;
          host/*/*) found=${found#host/}; echo "${found%%/*}" ;;
          *) echo outside ;;
        esac
        return
      done
      return ;;
  esac
  for found in */"$2"; do
    [ -f "$found" ] && { echo "${found%%/*}"; return; }
  done
  [ -f "$2" ] && echo top
}

# Whether a name in angle brackets is a path of the project: its first step
# is a folder of the project, or it has a "." or ".." step.
project_path() {
  case /$1/ in */./* | */../*) return 0 ;; esac
  case $1 in */*) case $projectdirs in *" ${1%%/*} "*) return 0 ;; esac ;; esac
  return 1
}

# The includes of the files given, one a line, "FILE:LINE NAME": the quoted
# ones as they are, those in angle brackets marked with a leading <, and
# those that name their header through a macro marked with a leading ! (the
# macro's name). Both passes below read includes through it alone.
includes_of() {
  awk '/^[[:space:]]*#[[:space:]]*include([[:space:]]|["<])/ {
    name = $0; sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", name)
    if (name ~ /^"[^"]*"/) { sub(/^"/, "", name); sub(/".*/, "", name); print FILENAME ":" FNR, name }
    else if (name ~ /^<[^>]*>/) { sub(/>.*/, "", name); print FILENAME ":" FNR, name }
    else if (name ~ /^[A-Za-z_]/) { sub(/[^A-Za-z0-9_].*/, "", name); print FILENAME ":" FNR, "!" name }
  }' "$@"
}
# The refusal of a header named through a macro, whichever pass finds it.
macro_refusal=", which hides the header it names: name the header itself"

# The files of the list $2 that a file of the list $1 includes, and those
# they include in turn, until no more are found: an include names a file by
# its path ($3 path, the library's form) or by its path's last step ($3
# name, the host's parts', each included by its bare name).
included_files() {
  read_now=$1
  others=$2
  found=
  while [ -n "$read_now" ] && [ -n "$others" ]; do
    named=$(includes_of $read_now | sed 's/^[^ ]* <\{0,1\}//')
    [ "$3" = name ] && named=$(echo "$named" | sed 's|.*/||')
    read_now=
    rest=
    for f in $others; do
      key=$f
      [ "$3" = name ] && key=${f##*/}
      if echo "$named" | grep -qxF -- "$key"; then read_now="$read_now $f"; else rest="$rest $f"; fi
    done
    found="$found$read_now"
    others=$rest
  done
  echo $found
}

# The files read: every header and source, and every file one of them
# includes whatever its name (a part's "kvt_x.inc"), found by the name's
# last step among the host's other files.
sources=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
others=$(find . -type f ! -name '*.h' ! -name '*.cpp' | sed 's|^\./||' | sort)
sources="$sources $(included_files "$sources" "$others" name)"

# Each fault a line; the check fails on any.
for file in $(echo $sources | tr ' ' '\n' | sort -u); do
  case $file in
    */*/*) echo "host/$file: a part's files lie directly in its folder"; continue ;;
    */*) part=${file%%/*} ;;
    kvtexp.h) part=top ;;
    *) echo "host/$file: belongs to no part (each file lies in its part's folder)"; continue ;;
  esac
  allowed=$(may_use "$part") || { echo "host/$file: $part is not a part of the host"; continue; }
  case $file in */*) folder=${file%/*} ;; *) folder=. ;; esac
  includes_of "$file" | while read -r at name; do
    where="host/$file:${at##*:}:"
    case $name in
      # Named through a macro: what it names is not on the line.
      "!"*)
        echo "$where includes through the macro ${name#!}$macro_refusal"
        continue ;;
      # In angle brackets: judged where it names a header of the host or a
      # path of the project, as a quoted name is; the others are the
      # system's and the libraries'.
      "<"*)
        name=${name#<}; target=$(part_of "$folder" "$name")
        [ -n "$target" ] || project_path "$name" || continue
        shown="<$name>" ;;
      *) target=$(part_of "$folder" "$name"); shown="\"$name\"" ;;
    esac
    if [ -z "$target" ] || [ "$target" = outside ]; then
      echo "$where includes $shown, which is not a header of the host"
    elif [ "$target" = top ] && [ "$part" != top ]; then
      echo "$where includes $shown, the model types' header"
    else
      case " $allowed " in
        *" $target "*) ;;
        *) echo "$where ($part) includes $shown of the $target part: $part may use only $allowed" ;;
      esac
    fi
  done
done | grep . && status=1

# ---- the model library's layers
cd "$root"
helpers=$(sed -n 's/^set(KX_MODEL_HELPERS \(.*\))$/\1/p' CMakeLists.txt 2>/dev/null)

# The classes a header states with the frame (KX_FRAME or KX_FRAME_EXPLICIT).
types_of() {
  sed -n 's/.*KX_FRAME\(_EXPLICIT\)\{0,1\}(\([A-Za-z0-9_]*\).*/\2/p' "$1" | sort -u
}
# Whether a file names a class outside its include lines and line comments.
names_class() {
  grep -v '^[[:space:]]*#[[:space:]]*include' "$1" | grep -v '^[[:space:]]*//' | grep -qw -- "$2"
}

files=$(find frame members procedures models library -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
# And every file of the layers that one of them includes by its path,
# whatever its name ("frame/x.inc").
others=$(find frame members procedures models library -type f ! -name '*.h' ! -name '*.cpp' 2>/dev/null | sort)
files=$(echo $files $(included_files "$files" "$others" path) | tr ' ' '\n' | sort -u)
# The headers the build writes (CMakeLists.txt), under the layer they belong to:
# the library layer's header of every type, from its type list.
generated="library/all_types.h"
platform=$(cd host && ls runtime/*.h system/*.h base/*.h 2>/dev/null | sed 's|.*/||')
hostheaders=$(cd host && ls */*.h 2>/dev/null | sed 's|.*/||')
hostpaths=$(cd host && ls */*.h 2>/dev/null)
# One pass over every include: the files and the platform's headers first,
# then the include lines. The layers are ranked frame 1, members 2,
# procedures 3, helpers 4, a family 5, library 6. The pass prints the faults,
# and for an include of another family's header a line
# "CROSS file family header family" that the loop below checks against the
# types the header states.
report=$({
  for f in $files $generated; do echo "FILE $f"; done
  for h in $platform kvtexp.h; do echo "PLATFORM $h"; done
  for h in $hostheaders; do echo "HOST $h"; done
  for h in $hostpaths; do echo "HOSTPATH $h"; done
  [ -n "$files" ] && includes_of $files
} | awk -v helpers=" $helpers " -v projectdirs="$projectdirs" -v macro_refusal="$macro_refusal" '
  # A path as it names a header of the host, from host/: without what comes
  # before its last "./" or "../" and without a leading "host/"
  # (<../host/solver/x.h>, <frame/../host/solver/x.h>, <solver/x.h>).
  function hostname(path) {
    sub(/^(.*\/)?\.\.?\//, "", path)
    sub(/^host\//, "", path)
    return path
  }
  function layer(path,   parts, n) {
    n = split(path, parts, "/")
    family = ""
    if (parts[1] == "frame") { rank = 1; return "the frame layer" }
    if (parts[1] == "members") { rank = 2; return "the members layer" }
    if (parts[1] == "procedures") { rank = 3; return "the procedures layer" }
    if (parts[1] == "library") { rank = 6; return "the library layer" }
    if (parts[1] == "models" && n >= 3) {
      if (index(helpers, " " parts[2] " ")) { rank = 4; return "the helpers layer" }
      family = parts[2]; rank = 5; return "the " family " family"
    }
    rank = 0; return ""
  }
  $1 == "FILE" {
    f = $2; known[f] = 1
    if (f ~ /^models\/[^\/]*\/[^\/]*\//) { print f ": the files of a family or of helpers lie directly in its folder"; bad[f] = 1 }
    else if (f ~ /^models\/[^\/]*$/) { print f ": belongs to no layer (each file of models/ lies in the folder of a family or of helpers)"; bad[f] = 1 }
    else if (f !~ /^models\// && f ~ /^[^\/]*\/[^\/]*\//) { print f ": the files of a layer lie directly in its folder"; bad[f] = 1 }
    next
  }
  $1 == "PLATFORM" { platform[$2] = 1; next }
  $1 == "HOST" { host[$2] = 1; next }
  $1 == "HOSTPATH" { hostpath[$2] = 1; split($2, parts, "/"); hostpart[parts[1]] = 1; next }
  {
    blank = index($0, " "); where = substr($0, 1, blank - 1) ":"; name = substr($0, blank + 1)
    colon = index(where, ":"); f = substr(where, 1, colon - 1)
    if (f in bad) next
    if (name ~ /^!/) {
      # Named through a macro: what it names is not on the line.
      print where " includes through the macro " substr(name, 2) macro_refusal
      next
    }
    if (name ~ /^</) {
      # In angle brackets: judged where it names a header of the project
      # (of the host by bare name or by a path from host/ or from the folder
      # above a part, of the library by path) or is a path of the project
      # (its first step a folder of the project, as <inspector/x.h>, or a "."
      # or ".." step among them), as a quoted name is; the others belong to
      # the system and the libraries.
      name = substr(name, 2); shown = "<" name ">"
      if (name !~ /\//) { if (!(name in host) && !(name in platform)) next }
      else {
        first = name; sub(/\/.*/, "", first)
        if (!(name in known) && name !~ /(^|\/)\.\.?\// && !(hostname(name) in hostpath) &&
            !index(projectdirs, " " first " ")) next
      }
    } else {
      shown = "\"" name "\""
    }
    if (name ~ /\// && hostname(name) in hostpath) {
      split(hostname(name), parts, "/")
      print where " includes " shown ", a header of the host " parts[1] " part by its path: the model library names the headers of the platform (kvtexp.h and the runtime, system and base parts) by bare name, and those of no other part"
      next
    }
    if (name !~ /\//) {
      if (!(name in platform))
        print where " includes " shown ", which is not a header of the platform (kvtexp.h or the host runtime, system and base parts)"
      next
    }
    what = layer(f); r = rank; fam = family
    target = layer(name); tr = rank; tfam = family
    if (!(name in known) || target == "")
      print where " includes " shown ", which is not a header of the library"
    else if (tr > r)
      print where " (" what ") includes " shown " of " target ": a layer uses only its own and the layers before it"
    else if (tr == 5 && r == 5 && tfam != fam)
      print "CROSS " where " " fam " " name " " tfam
  }') || { echo "check_layout.sh: the pass over the library's includes failed"; status=1; }
if echo "$report" | grep -v '^CROSS ' | grep .; then status=1; fi
for cross in $(echo "$report" | sed -n 's/^CROSS //p' | tr ' ' ','); do
  where=$(echo "$cross" | cut -d, -f1)
  family=$(echo "$cross" | cut -d, -f2)
  name=$(echo "$cross" | cut -d, -f3)
  target=$(echo "$cross" | cut -d, -f4)
  stated=$(types_of "$name")
  if [ -z "$stated" ]; then
    echo "$where (the $family family) includes \"$name\" of the $target family, which states no type: a family includes of another only the header of a type it derives from or holds"
    status=1
    continue
  fi
  named=
  for class in $stated; do names_class "${where%%:*}" "$class" && named=$class; done
  if [ -z "$named" ]; then
    echo "$where (the $family family) includes \"$name\" of the $target family but neither derives from nor holds $(echo $stated | sed 's/ /, /g')"
    status=1
  fi
done
# ---- what the build gives the model library
# The calls of CMakeLists.txt, each on one line, that set KX_HOST_PLATFORM,
# give a target include folders, or link it.
calls=$(awk '
  !call && /^[[:space:]]*(set\(KX_HOST_PLATFORM|target_include_directories\(|target_link_libraries\()/ { call = 1; text = ""; first = NR }
  call {
    sub(/#.*/, "")
    text = text " " $0
    depth += gsub(/\(/, "(") - gsub(/\)/, ")")
    if (depth <= 0) { gsub(/[[:space:]]+/, " ", text); print first ":" text; call = 0; depth = 0 }
  }' CMakeLists.txt 2>/dev/null)
echo "$calls" | while IFS= read -r call; do
  [ -n "$call" ] || continue
  where="CMakeLists.txt:${call%%:*}:"
  call=${call#*:}
  case $call in
    " set(KX_HOST_PLATFORM "*) forbidden=$(echo "$call" | sed 's/^ set(KX_HOST_PLATFORM //; s/).*//') ;;
    *"(kxmodels "* | *"(kxmodels_"* | *"(kvthost "*)
      forbidden=$(echo "$call" | grep -o 'host/[a-z]*\|kvthost_[a-z]*' | sed 's|^host/||; s|^kvthost_||')
      # host/ itself gives every part's headers by their path (<solver/...>),
      # and so does the top of the tree (<host/solver/...>) to the targets
      # that compile the library's sources: kxmodels compiles none of its
      # own and gives the top to the programs that link it.
      echo "$call" | grep -Eq '/host/?([>) ]|$)' && forbidden="$forbidden whole"
      case $call in
        *"(kxmodels "*) ;;
        *) echo "$call" | grep -Eq 'SOURCE_DIR\}/?([>) ]|$)' && forbidden="$forbidden whole" ;;
      esac ;;
    *) continue ;;
  esac
  for part in $forbidden; do
    case $part in
      package | routines | solver | flowsheet)
        echo "$where gives the model library the $part part's headers:$call (the model library sees the runtime, system and base parts alone)" ;;
      drivers)
        echo "$where gives the model library the headers of every host part (kvthost_drivers):$call (the model library sees the runtime, system and base parts alone)" ;;
      whole)
        echo "$where gives the model library the host folder itself, every part's headers by their path:$call (the model library sees kvtexp.h and the runtime, system and base parts alone)" ;;
    esac
  done
done | grep . && status=1

# ---- the programs, the scripts and the tools
cd "$root"
# Each program lies in a folder of its own, and the CMake targets that
# compile its sources are its own: the inspector's in inspector/, each
# example's in a folder of examples/. Above them the model library and the
# host; command_line/ holds what both programs' command lines share.
programs="inspector"
for folder in examples/*/; do
  [ -d "$folder" ] && programs="$programs ${folder%/}"
done
case " $programs " in *" examples/column "*) ;; *) programs="$programs examples/column" ;; esac
# The targets of each program in CMakeLists.txt.
program_targets() {
  case $1 in
    inspector) echo "kx_inspector kx_inspector_parts" ;;
    examples/column) echo "kx_column_flowsheet kx_column_program" ;;
  esac
}
# What a path of the tree belongs to: a program, command_line, the model
# library, the host, or the first folder of its path (tests, bench, ...).
owner_of() {
  case $1 in
    inspector/*) echo inspector ;;
    examples/*/*) rest=${1#examples/}; echo "examples/${rest%%/*}" ;;
    command_line/*) echo command_line ;;
    frame/* | members/* | procedures/* | models/* | library/*) echo library ;;
    host/*) echo host ;;
    */*) echo "${1%%/*}" ;;
    *) echo top ;;
  esac
}
named() {
  case $1 in
    inspector) echo "the inspector" ;;
    examples/*) echo "the ${1#examples/} example" ;;
    command_line) echo "command_line/" ;;
    library) echo "the model library" ;;
    host) echo "the host" ;;
    top) echo "the top of the tree" ;;
    *) echo "$1/" ;;
  esac
}
# What the files of each may include besides the system's and the
# libraries' headers: neither program the other's files, nothing of the
# tests, the benchmarks, the scripts or the tools.
may_include() {
  case $1 in
    inspector) echo "inspector command_line library host" ;;
    examples/*) echo "$1 command_line library host" ;;
    command_line) echo "command_line library host" ;;
    *) return 1 ;;
  esac
}
# The file a name included from a folder names, by its path from the top:
# from the including file's folder and from the top of the tree, in that
# order; a bare name not found there is a host header (every part's, as the
# programs see them).
resolve() {
  for base in "$1" .; do
    found=$(realpath -sm --relative-to="$root" "$root/$base/$2")
    case $found in ../*) continue ;; esac
    [ -f "$root/$found" ] && { echo "$found"; return; }
  done
  case $2 in */*) return ;; esac
  for found in host/*/"$2" host/"$2"; do
    [ -f "$found" ] && { echo "$found"; return; }
  done
}

# Where each file lies.
{
  find inspector command_line examples -type f 2>/dev/null | sort | while read -r f; do
    case $f in
      inspector/*/*) echo "$f: the inspector's files lie directly in its folder" ;;
      command_line/*/*) echo "$f: the files of command_line/ lie directly in its folder" ;;
      examples/*/*/*/*) echo "$f: an example's files lie directly in its folder or in a folder directly under it" ;;
      inspector/* | command_line/* | examples/*/*) ;;
      *) echo "$f: belongs to no example (each example lies in a folder of examples/)" ;;
    esac
  done
  find tools -type f ! -name '*.sh' 2>/dev/null | sort |
    sed 's|$|: not a shell script: tools/ holds the shell scripts alone (the Python scripts lie in scripts/, each program in a folder of its own)|'
  find scripts -name __pycache__ -prune -o -type f ! -name '*.py' -print 2>/dev/null | sort |
    sed 's|$|: not a Python script: scripts/ holds the Python scripts alone (the shell scripts lie in tools/, each program in a folder of its own)|'
} | grep . && status=1

# The sources each target of CMakeLists.txt compiles, a line each target:
# "LINE NAME SOURCE...", the sources named by a path (no variable).
targets=$(awk '
  !call && /^[[:space:]]*add_(library|executable)\(/ { call = 1; text = ""; first = NR; depth = 0 }
  call {
    line = $0; sub(/#.*/, "", line)
    text = text " " line
    depth += gsub(/\(/, "(", line) - gsub(/\)/, ")", line)
    if (depth <= 0) {
      sub(/^[[:space:]]*add_(library|executable)\(/, "", text); gsub(/\)/, " ", text)
      n = split(text, words, /[[:space:]]+/); out = ""; name = ""
      for (i = 1; i <= n; i++) {
        if (words[i] == "") continue
        if (name == "") { name = words[i]; continue }
        if (words[i] !~ /\$/ && words[i] ~ /\.(cpp|cc|cxx|c|h)$/) out = out " " words[i]
      }
      print first, name out
      call = 0
    }
  }' CMakeLists.txt 2>/dev/null)
{
  for program in $programs; do echo "PROGRAM $program $(program_targets "$program")"; done
  # shellcheck disable=SC2086
  find $programs -type f -name '*.cpp' 2>/dev/null | sort | sed 's/^/SOURCE /'
  echo "$targets" | sed 's/^/TARGET /'
} | awk '
  function named(p) { return p == "inspector" ? "the inspector" : "the " substr(p, 10) " example" }
  $1 == "PROGRAM" {
    program[$2] = 1; order[++programs] = $2; list = ""
    for (i = 3; i <= NF; i++) { owner[$i] = $2; list = list (list == "" ? "" : ", ") $i }
    listed[$2] = list
    next
  }
  $1 == "SOURCE" { sources[++n] = $2; next }
  $1 == "TARGET" && ($3 in owner) {
    p = owner[$3]; defined[$3] = 1
    for (i = 4; i <= NF; i++) {
      compiled[p, $i] = 1
      if (index($i, p "/") != 1)
        print "CMakeLists.txt:" $2 ": " $3 ", a target of " named(p) ", compiles " $i ", which lies outside " p "/"
    }
  }
  END {
    for (t in owner) if (!(t in defined)) missing[owner[t]] = missing[owner[t]] " " t
    for (i = 1; i <= programs; i++)
      if (order[i] in missing) print "CMakeLists.txt: defines no target" missing[order[i]] " of " named(order[i])
    for (i = 1; i <= n; i++) {
      f = sources[i]; p = f; sub(/\/[^\/]*$/, "", p)
      while (!(p in program) && index(p, "/")) sub(/\/[^\/]*$/, "", p)
      if (!(p in program)) continue
      if (listed[p] == "")
        print f ": compiled by no target of " named(p) ": the check names none of its targets (program_targets)"
      else if (!((p, f) in compiled))
        print f ": compiled by no target of " named(p) " (" listed[p] " in CMakeLists.txt)"
    }
  }' | grep . && status=1

# The includes of each file of the programs and command_line/, and of every
# other file one of them includes whatever its name: each judged as the
# folder it lies in would have it.
# What a file of `owner` may include, as a refusal says it.
allowed_said() {
  said=
  last=
  for a in $(may_include "$1"); do
    [ "$a" = "$1" ] && a="its own files" || a=$(named "$a")
    [ -n "$last" ] && said="${said:+$said, }$last"
    last=$a
  done
  echo "$said and $last"
}
judge_includes() {
  current=
  # The files given, each once; the list is not empty.
  # shellcheck disable=SC2086
  includes_of $1 | while read -r at name; do
    file=${at%:*}
    if [ "$file" != "$current" ]; then
      current=$file
      owner=$(owner_of "$file")
      allowed=$(may_include "$owner") || allowed=
      folder=${file%/*}
    fi
    [ -n "$allowed" ] || continue
    where="$file:${at##*:}:"
    case $name in
      "!"*)
        echo "$where includes through the macro ${name#!}$macro_refusal"
        continue ;;
      "<"*)
        name=${name#<}; shown="<$name>"; target=$(resolve "$folder" "$name")
        if [ -z "$target" ]; then
          project_path "$name" && echo "$where includes $shown, which is not a file of the project"
          continue
        fi ;;
      *)
        shown="\"$name\""; target=$(resolve "$folder" "$name")
        [ -n "$target" ] || { echo "$where includes $shown, which is not a file of the project"; continue; } ;;
    esac
    towner=$(owner_of "$target")
    case " $allowed " in
      *" $towner "*)
        case $target in
          *.h | *.cpp) ;;
          *) may_include "$towner" >/dev/null && echo "NEXT $target" ;;
        esac ;;
      *) echo "$where ($(named "$owner")) includes $shown of $(named "$towner"): $(named "$owner") includes $(allowed_said "$owner") alone" ;;
    esac
  done
}
read_now=$(find inspector command_line examples -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
read_all=" $read_now "
while [ -n "$read_now" ]; do
  out=$(judge_includes "$read_now")
  echo "$out" | grep -v '^NEXT ' | grep . && status=1
  read_now=
  for f in $(echo "$out" | sed -n 's/^NEXT //p' | sort -u); do
    case $read_all in *" $f "*) ;; *) read_now="$read_now $f"; read_all="$read_all$f " ;; esac
  done
done
exit $status
