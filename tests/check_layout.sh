#!/bin/sh
# The tree's parts depend on one another one way: the stand-in host's parts,
# the layers of the model library, and the programs above both.
#
# What the build holds: it gives each part and each layer the include
# folders of what it may use alone (CMakeLists.txt), so that a header of a
# part or layer it may not use is not found by its bare name nor by its path
# from the top. That does not stop an include: the compiler finds a file by
# a path from the including file's folder ("../solver/x.h", and from a
# layer's view, whose folders are links to the tree's, "../members/x.h"),
# through a link, or as compile options name it (-include, -I), and the
# include folders do not say which file includes which. This check names
# each fault, in two passes:
#   the text   every include line of the tree's C++ files (a line continued
#              with a backslash read whole, comments left out), judged by
#              the tables below, which say what each file may include
#              itself; the files of each folder, where they lie;
#   the build  given a Ninja build of this tree (built), what the build
#              itself records: every file each object of a part, a layer or
#              a program read (ninja's log of the headers each object read,
#              `ninja -t deps`, every path resolved through its links),
#              judged against what the part or layer reaches through those
#              it may use; the include folders each object of the model
#              library is given, the sources each program's targets compile,
#              the targets each depends on, and every input of every link
#              (build.ninja); and the include folders the installed
#              package gives (the export file CMake writes for it). Every
#              target the build makes is judged: by its name where the
#              check names it, else as what its sources are (a static
#              library of host/runtime/ sources as the runtime part), or,
#              compiling none, as the objects it links.
#
# The targets: a target whose sources (or, compiling none, whose objects)
# are of two parts, layers or programs is refused; one that compiles a
# source of tests/ or bench/ is a test's and may compile and link anything.
# A link's inputs are the objects it names, the objects of the archives it
# names (through the steps that made them), the libraries, and the files its
# options name (-Wl, lists, -lNAME in its -L folders, bare paths): kvthost
# is made of its parts' objects and links no library of the build; kxmodels
# of its layers' objects, linking kvthost alone; a program of its own
# targets' objects, linking the two libraries. A file of the tree or the
# build that no step makes is no input of a link (a linker script adds
# any), a version script or a list of symbols aside. No target of the host
# or of the model library depends on a program's or a test's.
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
# An object of a part reads the files of its part and of the parts those it
# may use reach in turn (the flowsheet's objects read the package's header
# through the base library's).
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
# bare name. A family is its own layer: it includes another family's header
# only where that header states a type which the including file names in
# its code (its base, or the class of a submodel it holds), and its objects
# read of another family only what its view holds (build/layers/FAMILY,
# the families of KX_MODEL_FAMILY_BASES_FAMILY). An object of the library
# reads the platform and what the platform's headers read (the package's
# header), and is given the include folders of its own view, the platform's
# and the headers the build writes alone: no folder of the package,
# routines, solver or flowsheet part, nor host/ itself, nor the top of the
# tree; the installed package gives kvtexp.h's folder, the runtime, system
# and base parts' and its own top, nothing else of the host.
# Includes are read in both forms, "..." and <...>: a name in angle brackets
# that is a header of the project (of the library by its path, of the host
# by bare name or by a path, <solver/x.h>, <host/solver/x.h>) or a relative
# path (<../host/solver/x.h>) is judged as a quoted one (the others are the
# system's and the libraries'); a library file names a host header by bare
# name alone. A host file may name a header of another part by its path from
# its own folder ("../package/kvt_thermo.h").
# Every C++ file (.h, .hh, .hpp, .hxx, .cpp, .cc, .cxx, .c, .C) is read, and
# so is every file one of them includes, whatever its name ("kvt_x.inc",
# "frame/x.inc"): its includes are judged as the including file's part or
# layer would have them. An include that names its header through a macro
# (#include KX_HEADER) is refused in both halves: the line does not say
# what it includes. No file of the folders the check reads is a symbolic
# link: a file is judged where it lies, and a link would hold another
# folder's file there (the build makes links of its own, in its folder).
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
# every source of its folder, and depend on no target of the other program;
# no target of the host or of the model library depends on a program's.
# scripts/ holds the Python scripts alone (*.py), tools/ the shell scripts
# alone (*.sh): neither holds C++.
# Usage: check_layout.sh [SOURCE_ROOT [BUILD_DIR [NINJA]]]
#          (without BUILD_DIR the text pass alone)
#        check_layout.sh --self-test [CMAKE [NINJA]]
#          (the check against a table of small trees, each one fault: the
#          text pass on trees written, the build pass on a small tree laid
#          out and built as the project is)
if [ "${1:-}" = --self-test ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  cmake=${2:-cmake}
  ninja=${3:-ninja}
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  failures=0
  # What a row adds to its file: the line (printf's escapes, \n a line
  # more), or with "->TARGET" the file made a link to TARGET in its place.
  add() {
    mkdir -p "$(dirname "$1")"
    case $2 in
      "->"*) rm -f "$1"; ln -s "${2#->}" "$1" ;;
      *) printf '%b\n' "$2" >>"$1" ;;
    esac
  }
  # A tree: one header per host part, and for the library one header per
  # layer folder (models/streams a helper folder, models/pipes and
  # models/vessels families, the vessel header stating the type KX_DRUM);
  # a header and a source of the inspector, of the column example and of
  # its start (the inspector's includes a file of another kind), a header of
  # command_line/, of the tests and of the benchmarks, a shell script of the
  # tools and a Python script of the scripts.
  tree() {
    rm -rf "$scratch/t"
    mkdir "$scratch/t"
    for part in runtime system package base routines solver flowsheet; do
      mkdir -p "$scratch/t/host/$part"
      echo "#pragma once" >"$scratch/t/host/$part/$part.h"
    done
    echo '#include "runtime.h"' >"$scratch/t/host/kvtexp.h"
    echo 'set(KX_MODEL_HELPERS streams)' >"$scratch/t/CMakeLists.txt"
    for folder in frame members procedures models/streams models/pipes models/vessels library inspector \
                  examples/column examples/column/start command_line tests bench; do
      mkdir -p "$scratch/t/$folder"
      echo "#pragma once" >"$scratch/t/$folder/${folder##*/}.h"
    done
    printf '#include "inspector.h"\n#include "inspector_extra.inc"\n' >"$scratch/t/inspector/inspector.cpp"
    : >"$scratch/t/inspector/inspector_extra.inc"
    echo '#include "examples/column/column.h"' >"$scratch/t/examples/column/column.cpp"
    echo '#include "examples/column/start/start.h"' >"$scratch/t/examples/column/start/start.cpp"
    mkdir -p "$scratch/t/tools" "$scratch/t/scripts"
    echo 'set -e' >"$scratch/t/tools/tools.sh"
    echo 'import sys' >"$scratch/t/scripts/scripts.py"
    echo 'class KX_DRUM { KX_FRAME(KX_DRUM, KX_GENERICMODEL) };' >>"$scratch/t/models/vessels/vessels.h"
    # A file of another kind that a source includes, in each half.
    echo '#include "runtime_extra.inc"' >"$scratch/t/host/runtime/runtime.cpp"
    : >"$scratch/t/host/runtime/runtime_extra.inc"
    echo '#include "frame/frame_extra.inc"' >"$scratch/t/frame/frame.cpp"
    : >"$scratch/t/frame/frame_extra.inc"
  }
  # The text pass. tree;file;what the row adds;what the check must say
  # (pass, or a word of its message). A message starts with the file and,
  # but where it is about where the file lies, the line of the fault: the
  # first line added, or with "+N " before the word the N-th after it.
  while IFS=';' read -r root file line expect; do
    tree
    at=$(($(cat "$scratch/t/$root/$file" 2>/dev/null | wc -l) + 1))
    add "$scratch/t/$root/$file" "$line"
    case $expect in
      +[0-9]*" "*) later=${expect%% *}; at=$((at + ${later#+})); expect=${expect#* } ;;
    esac
    shown=${root#.}/$file
    shown=${shown#/}
    case $expect in
      "belongs to no"* | "lie directly"* | "is not a part"* | "not a shell"* | "not a Python"* | "is a symbolic link"*)
        where="$shown: " ;;
      *) where="$shown:$at: " ;;
    esac
    out=$(sh "$self" "$scratch/t" 2>&1) && got=pass || got=$out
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
host;runtime/a.cpp;#include \\\n  "../solver/solver.h";of the solver part
host;runtime/a.cpp;#\\\ninclude "system.h";of the system part
host;runtime/a.cpp;#include /* the solver's */ "../solver/solver.h";of the solver part
host;runtime/a.cpp;/* before the line */ #include "system.h";of the system part
host;runtime/a.cpp;%:include "system.h";of the system part
host;runtime/a.cpp;#include_next "system.h";of the system part
host;runtime/a.cpp;// #include "system.h";pass
host;runtime/a.cpp;/*\n#include "system.h"\n*/;pass
host;runtime/a.cpp;x = "/* not a comment"\n#include "system.h";+1 of the system part
host;runtime/a.cpp;/* a comment\n   ended */ #include "system.h";+1 of the system part
host;runtime/a.cc;#include "system.h";of the system part
host;runtime/a.hpp;#include "system.h";of the system part
host;runtime/link.h;->../solver/solver.h;is a symbolic link
host;runtime/runtime_extra.inc;->../solver/solver.h;is a symbolic link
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
.;models/pipes/a.h;#include "models/vessels/vessels.h"\nclass KX_COOLER : public KX_DRUM {}  // derives;pass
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
.;models/pipes/a.h;#include "models/vessels/vessels.h"\n/* unlike KX_DRUM */;neither derives from nor holds KX_DRUM
.;models/pipes/a.h;#include "models/vessels/vessels.h"\nint drums  // a KX_DRUM;neither derives from nor holds KX_DRUM
.;models/pipes/a.h;#include "models/vessels/vessels.h"\n/*\n   KX_DRUM\n */;neither derives from nor holds KX_DRUM
.;models/pipes/a.h;#include "models/vessels/vessels.h"\nconst char* kName = "KX_DRUM"  // a name, no class;neither derives from nor holds KX_DRUM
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
.;frame/a.h;#  include \\\n  "members/members.h";of the members layer
.;frame/a.h;#include /* the members' */ "members/members.h";of the members layer
.;frame/a.cc;#include "members/members.h";of the members layer
.;frame/link.h;->../members/members.h;is a symbolic link
.;models/pipes/link.h;->../vessels/vessels.h;is a symbolic link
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
.;inspector/a.h;#include \\\n  "examples/column/column.h";of the column example
.;inspector/a.cc;#include "examples/column/column.h";of the column example
.;inspector/a.hpp;#include "examples/column/column.h";of the column example
.;command_line/a.hh;#include "inspector/inspector.h";of the inspector
.;inspector/link.h;->../examples/column/column.h;is a symbolic link
.;examples/a.cpp;// a source of no example;belongs to no example
.;inspector/deep/a.h;#pragma once;lie directly in its folder
.;command_line/deep/a.h;#pragma once;lie directly in its folder
.;examples/column/start/deep/a.h;#pragma once;lie directly in its folder or in a folder directly under it
.;tools/sweep.py;print(1);not a shell script
.;tools/report.cpp;// the inspector's report, left in tools/;not a shell script
.;scripts/build.sh;true;not a Python script
.;scripts/report.h;#pragma once;not a Python script
CASES

  # The build pass, on a small tree laid out and built as the project is:
  # the host's parts, each an object library seeing its own folder and
  # those of the parts it uses; the platform's folder holding kvtexp.h
  # alone; the library's layers, each compiled against its view (links to
  # the folders it sees), the families pipes and vessels (vessels seeing
  # pipes), their headers compiled alone; the two libraries and the
  # package's export; the programs' targets. Each header holds a text of
  # its own (the compiler takes two headers alike for one under #pragma
  # once, and reads the second not at all). A row adds to a file of it
  # (first.cmake is read before anything else is made), the tree is built
  # again and the check run on the build; then the file is made as it was.
  # file;what the row adds;the start of a line of the check's message;a
  # word of that line (or pass)
  build="$scratch/b/build"
  rm -rf "$scratch/b"
  mkdir -p "$scratch/b"
  (
    cd "$scratch/b" || exit 1
    for part in runtime system package base routines solver flowsheet; do
      mkdir -p host/$part
      printf '#pragma once\n// %s\n' "$part" >host/$part/$part.h
      echo "#include \"$part.h\"" >host/$part/$part.cpp
    done
    echo '#include "runtime.h"' >host/kvtexp.h
    for folder in frame members models/streams models/pipes models/vessels library inspector examples/column \
                  examples/column/start command_line tests bench; do
      mkdir -p $folder
      printf '#pragma once\n// %s\n' "$folder" >$folder/${folder##*/}.h
    done
    for folder in frame members models/streams models/pipes models/vessels library inspector examples/column \
                  examples/column/start; do
      echo "#include \"$folder/${folder##*/}.h\"" >$folder/${folder##*/}.cpp
    done
    # Each program's main, and the tests': weak, so that a row that links
    # one program's objects into another still builds.
    echo '__attribute__((weak)) int main() { return 0; }' >>inspector/inspector.cpp
    echo '__attribute__((weak)) int main() { return 0; }' >>examples/column/column.cpp
    echo '#include "inspector/inspector.h"' >inspector/parts.cc
    echo '#include "bench/bench.h"' >bench/bench.cpp
    printf '#include "tests/tests.h"\n__attribute__((weak)) int main() { return 0; }\n' >tests/tests.cpp
    mkdir tools scripts
    cat >CMakeLists.txt <<'TREE'
cmake_minimum_required(VERSION 3.20)
project(layout_rows LANGUAGES CXX)
include(${CMAKE_SOURCE_DIR}/first.cmake OPTIONAL)
set(KX_MODEL_HELPERS streams)
set(KX_HOST_PLATFORM runtime system base)
function(part name)
  add_library(kvthost_${name} OBJECT host/${name}/${name}.cpp)
  target_include_directories(kvthost_${name} PUBLIC ${CMAKE_SOURCE_DIR}/host/${name})
  target_link_libraries(kvthost_${name} PUBLIC ${ARGN})
endfunction()
part(runtime)
part(system kvthost_runtime)
part(package)
part(base kvthost_runtime kvthost_system kvthost_package)
part(routines kvthost_runtime kvthost_package)
part(solver kvthost_runtime)
part(flowsheet kvthost_runtime kvthost_system kvthost_base)
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/platform)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/platform)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/host/kvtexp.h ${CMAKE_BINARY_DIR}/platform/kvtexp.h SYMBOLIC)
add_library(kvthost SHARED)
target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/platform>
  $<INSTALL_INTERFACE:include/kxmodels/platform>)
add_library(kvthost_drivers INTERFACE)
target_link_libraries(kvthost_drivers INTERFACE kvthost)
foreach(p runtime system package base routines solver flowsheet)
  target_sources(kvthost PRIVATE $<TARGET_OBJECTS:kvthost_${p}>)
  if(p IN_LIST KX_HOST_PLATFORM)
    target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/host/${p}>
      $<INSTALL_INTERFACE:include/kxmodels/host/${p}>)
  else()
    target_include_directories(kvthost_drivers INTERFACE ${CMAKE_SOURCE_DIR}/host/${p})
  endif()
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/alone/host/kvtexp.h.cpp CONTENT "#include \"kvtexp.h\"\n")
add_library(kvthost_alone OBJECT ${CMAKE_BINARY_DIR}/alone/host/kvtexp.h.cpp)
target_link_libraries(kvthost_alone PRIVATE kvthost)
function(layer name folders visible)
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/models)
  foreach(folder ${visible})
    if(folder STREQUAL "models")
      file(REMOVE_RECURSE ${view}/models)
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  set(sources "")
  set(units "")
  foreach(folder ${folders})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${found})
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/alone/${path}.cpp CONTENT "#include \"${path}\"\n")
      list(APPEND units ${CMAKE_BINARY_DIR}/alone/${path}.cpp)
    endforeach()
  endforeach()
  add_library(kxmodels_${name} OBJECT ${sources})
  add_library(kxmodels_${name}_alone OBJECT ${units})
  foreach(target kxmodels_${name} kxmodels_${name}_alone)
    target_include_directories(${target} PRIVATE ${view})
    target_link_libraries(${target} PUBLIC kvthost)
  endforeach()
endfunction()
layer(frame frame "frame")
layer(members members "frame;members")
layer(helpers models/streams "frame;members;models/streams")
layer(pipes models/pipes "frame;members;models/streams;models/pipes")
layer(vessels models/vessels "frame;members;models/streams;models/vessels;models/pipes")
layer(library library "frame;members;models;library")
add_library(kxmodels SHARED)
foreach(layer frame members helpers pipes vessels library)
  target_sources(kxmodels PRIVATE $<TARGET_OBJECTS:kxmodels_${layer}>)
endforeach()
target_include_directories(kxmodels PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}> $<INSTALL_INTERFACE:include/kxmodels>)
target_link_libraries(kxmodels PUBLIC kvthost)
install(TARGETS kvthost kxmodels EXPORT kxmodelsTargets LIBRARY DESTINATION lib)
install(EXPORT kxmodelsTargets NAMESPACE kx:: DESTINATION lib/cmake/kxmodels)
add_library(kx_inspector OBJECT inspector/inspector.cpp)
add_library(kx_inspector_parts OBJECT inspector/parts.cc)
add_library(kx_column_flowsheet OBJECT examples/column/start/start.cpp)
add_library(kx_column_program OBJECT examples/column/column.cpp)
foreach(target kx_inspector kx_inspector_parts kx_column_flowsheet kx_column_program)
  target_link_libraries(${target} PUBLIC kxmodels kvthost_drivers)
endforeach()
target_link_libraries(kx_column_program PUBLIC kx_column_flowsheet)
add_executable(kx-inspect)
target_link_libraries(kx-inspect PRIVATE kx_inspector kx_inspector_parts)
add_executable(kx-column)
target_link_libraries(kx-column PRIVATE kx_column_program kx_column_flowsheet)
add_executable(kx-tests tests/tests.cpp)
target_include_directories(kx-tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(kx-tests PRIVATE kx_inspector_parts kx_column_flowsheet)
TREE
  )
  if ! out=$("$cmake" -S "$scratch/b" -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" 2>&1) ||
     ! out=$("$cmake" --build "$build" -j 2 2>&1); then
    echo "the small tree of the build pass does not build: $out"
    exit $((failures + 1))
  fi
  while IFS=';' read -r file line start expect; do
    if [ -e "$scratch/b/$file" ] || [ -L "$scratch/b/$file" ]; then
      cp -P "$scratch/b/$file" "$scratch/kept"
      kept=yes
    else
      kept=no
    fi
    add "$scratch/b/$file" "$line"
    if ! out=$("$cmake" --build "$build" -j 2 2>&1); then
      got="the tree does not build: $out"
    elif out=$(sh "$self" "$scratch/b" "$build" "$ninja" 2>&1); then
      got=pass
    else
      got=$out
    fi
    case $expect in
      pass) [ "$got" = pass ] ;;
      *) echo "$got" | awk -v start="$start" -v expect="$expect" '
           index($0, start) == 1 && index($0, expect) { found = 1 } END { exit !found }' ;;
    esac || { echo "build case $file ($line): expected $start... $expect, got: $got"; failures=$((failures + 1)); }
    rm -f "$scratch/b/$file"
    [ $kept = no ] || cp -P "$scratch/kept" "$scratch/b/$file"
  done <<'CASES'
frame/frame.cpp;// the tree as it is;;pass
CMakeLists.txt;target_include_directories(kx_inspector PRIVATE ${CMAKE_SOURCE_DIR}/host/solver ${CMAKE_SOURCE_DIR});;pass
CMakeLists.txt;add_library(kx_bench OBJECT inspector/inspector.cpp examples/column/column.cpp bench/bench.cpp tests/tests.h)\ntarget_link_libraries(kx_bench PRIVATE kx_inspector kx_column_flowsheet);;pass
CMakeLists.txt;add_library(kx_bench OBJECT inspector/inspector.cpp examples/column/column.cpp tests/tests.h)\ntarget_link_libraries(kx_bench PRIVATE kx_inspector kx_column_flowsheet);CMakeLists.txt: kx_bench compiles sources of the inspector and the column example;one part, layer or program
host/runtime/runtime.cpp;#include "../solver/solver.h";host/runtime/runtime.cpp (the runtime part) reads host/solver/solver.h;of the solver part
CMakeLists.txt;target_compile_options(kvthost_runtime PRIVATE -include ${CMAKE_SOURCE_DIR}/host/solver/solver.h);host/runtime/runtime.cpp (the runtime part) reads host/solver/solver.h;of the solver part
CMakeLists.txt;target_compile_options(kvthost_flowsheet PRIVATE -include ${CMAKE_SOURCE_DIR}/host/package/package.h);;pass
CMakeLists.txt;target_compile_options(kvthost_system PRIVATE -include ${CMAKE_SOURCE_DIR}/host/kvtexp.h);host/system/system.cpp (the system part) reads host/kvtexp.h;the model types' header
frame/frame.h;->../members/members.h;frame/frame.cpp (the frame layer) reads members/members.h;of the members layer
CMakeLists.txt;target_compile_options(kxmodels_frame PRIVATE -include ${CMAKE_SOURCE_DIR}/members/members.h);frame/frame.cpp (the frame layer) reads members/members.h;of the members layer
frame/loose.h;#include "../members/members.h";frame/loose.h (compiled alone, the frame layer) reads members/members.h;of the members layer
models/pipes/pipes.cpp;#include "../vessels/vessels.h";models/pipes/pipes.cpp (the pipes family) reads models/vessels/vessels.h;the vessels family, which the pipes family's view does not hold
CMakeLists.txt;target_compile_options(kxmodels_members PRIVATE -include ${CMAKE_SOURCE_DIR}/host/solver/solver.h);members/members.cpp (the members layer) reads host/solver/solver.h;of the host solver part
CMakeLists.txt;target_compile_options(kxmodels_helpers PRIVATE -include ${CMAKE_SOURCE_DIR}/inspector/inspector.h);models/streams/streams.cpp (the helpers layer) reads inspector/inspector.h;not a file of the library
CMakeLists.txt;target_compile_options(kx_inspector PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/tests.h);inspector/inspector.cpp (the inspector) reads tests/tests.h;of tests/
CMakeLists.txt;target_compile_options(kx_column_flowsheet PRIVATE -include ${CMAKE_SOURCE_DIR}/inspector/inspector.h);examples/column/start/start.cpp (the column example) reads inspector/inspector.h;of the inspector
CMakeLists.txt;target_sources(kx_inspector_parts PRIVATE examples/column/column.cpp);CMakeLists.txt: kx_inspector_parts, a target of the inspector, compiles examples/column/column.cpp;lies outside inspector/
CMakeLists.txt;set(kx_more inspector/inspector.cpp)\ntarget_sources(kx_column_program PRIVATE ${kx_more});CMakeLists.txt: kx_column_program, a target of the column example, compiles inspector/inspector.cpp;lies outside examples/column/
CMakeLists.txt;target_sources(kx_inspector_parts PRIVATE bench/bench.cpp);CMakeLists.txt: kx_inspector_parts, a target of the inspector, compiles bench/bench.cpp;lies outside inspector/
CMakeLists.txt;target_sources(kx_column_program PRIVATE inspector/parts.cc);CMakeLists.txt: kx_column_program, a target of the column example, compiles inspector/parts.cc;lies outside examples/column/
CMakeLists.txt;target_link_libraries(kx_inspector_parts PUBLIC kx_column_flowsheet);CMakeLists.txt: kx_inspector_parts, a target of the inspector, depends on kx_column_flowsheet;a target of the column example
inspector/report.cc;// a source of its own;inspector/report.cc: compiled by no target of the inspector;kx_inspector, kx_inspector_parts
examples/column/report.cpp;// a source of its own;examples/column/report.cpp: compiled by no target of the column example;kx_column_flowsheet, kx_column_program
examples/other/a.cpp;// an example the check does not know;examples/other/a.cpp: compiled by no target of the other example;the check names none of its targets
CMakeLists.txt;target_include_directories(\n  kxmodels_frame PRIVATE ${CMAKE_SOURCE_DIR}/host/solver);CMakeLists.txt: kxmodels_frame (the frame layer) is given host/solver;the solver part's headers
first.cmake;include_directories(${CMAKE_SOURCE_DIR}/host/routines);CMakeLists.txt: kxmodels_members (the members layer) is given host/routines;the routines part's headers
CMakeLists.txt;set_property(TARGET kxmodels_members APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/host/flowsheet);CMakeLists.txt: kxmodels_members (the members layer) is given host/flowsheet;the flowsheet part's headers
CMakeLists.txt;target_compile_options(kxmodels_frame PRIVATE -I${CMAKE_SOURCE_DIR}/host/solver);CMakeLists.txt: kxmodels_frame (the frame layer) is given host/solver;the solver part's headers
CMakeLists.txt;target_compile_options(kxmodels_frame PRIVATE -iquote ${CMAKE_SOURCE_DIR}/host/package);CMakeLists.txt: kxmodels_frame (the frame layer) is given host/package;the package part's headers
CMakeLists.txt;target_include_directories(kxmodels_pipes SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/host/package);CMakeLists.txt: kxmodels_pipes (the pipes family) is given host/package;the package part's headers
CMakeLists.txt;target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/host/solver>);CMakeLists.txt: kxmodels_frame (the frame layer) is given host/solver;the solver part's headers
CMakeLists.txt;target_link_libraries(kxmodels_members PUBLIC kvthost_drivers);CMakeLists.txt: kxmodels_members (the members layer) is given host/solver;the solver part's headers
CMakeLists.txt;target_include_directories(kvthost PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/host>);CMakeLists.txt: kxmodels_frame (the frame layer) is given host;the host folder itself
CMakeLists.txt;target_include_directories(kxmodels_frame PRIVATE ${CMAKE_SOURCE_DIR});CMakeLists.txt: kxmodels_frame (the frame layer) is given the top of the tree;every part's headers by their path
CMakeLists.txt;target_include_directories(kxmodels_frame PRIVATE ${CMAKE_BINARY_DIR}/layers/library);CMakeLists.txt: kxmodels_frame (the frame layer) is given build/layers/library;a folder of the build other than
CMakeLists.txt;target_link_libraries(kxmodels PRIVATE kvthost_routines);CMakeLists.txt: kxmodels links the objects of kvthost_routines;
CMakeLists.txt;target_include_directories(kvthost PUBLIC $<INSTALL_INTERFACE:include/kxmodels/host>);CMakeLists.txt: the installed kx::kvthost gives include/kxmodels/host;the host folder itself
CMakeLists.txt;target_include_directories(kxmodels PUBLIC $<INSTALL_INTERFACE:include/kxmodels/host/solver>);CMakeLists.txt: the installed kx::kxmodels gives include/kxmodels/host/solver;the solver part's headers
CMakeLists.txt;target_link_libraries(kx-tests PRIVATE kx_inspector kxmodels)\nadd_executable(kx-inspect-storage-fails tests/tests.cpp)\ntarget_link_libraries(kx-inspect-storage-fails PRIVATE kx_inspector_parts kx_column_flowsheet);;pass
CMakeLists.txt;target_link_libraries(kx-inspect PRIVATE kx_column_flowsheet);CMakeLists.txt: kx-inspect, a target of the inspector, links the objects of kx_column_flowsheet, a target of the column example;a program is made of its own targets' objects
CMakeLists.txt;target_link_libraries(kx-column PRIVATE kx_inspector_parts);CMakeLists.txt: kx-column, a target of the column example, depends on kx_inspector_parts, a target of the inspector;neither program
CMakeLists.txt;add_library(kx_column_more OBJECT examples/column/start/start.cpp)\ntarget_link_libraries(kx_column_more PUBLIC kxmodels)\ntarget_link_libraries(kx_inspector_parts PRIVATE kx_column_more);CMakeLists.txt: kx_inspector_parts, a target of the inspector, depends on kx_column_more, a target of the column example;neither program
CMakeLists.txt;add_library(kx_column_more OBJECT examples/column/start/start.cpp)\ntarget_link_libraries(kx_column_more PUBLIC kxmodels)\ntarget_link_libraries(kx-inspect PRIVATE kx_column_more);CMakeLists.txt: kx-inspect, a target of the inspector, links the objects of kx_column_more, a target of the column example;a program is made of its own targets' objects
CMakeLists.txt;add_executable(kx-other)\ntarget_link_libraries(kx-other PRIVATE kx_inspector_parts kx_column_program);CMakeLists.txt: kx-other links the objects of the inspector and the column example;one part, layer or program
CMakeLists.txt;add_library(kx_both OBJECT inspector/parts.cc examples/column/start/start.cpp)\ntarget_link_libraries(kx_both PRIVATE kxmodels);CMakeLists.txt: kx_both compiles sources of the inspector and the column example;one part, layer or program
CMakeLists.txt;add_library(kx_names STATIC host/runtime/runtime.cpp)\nset_target_properties(kx_names PROPERTIES POSITION_INDEPENDENT_CODE ON)\ntarget_link_libraries(kxmodels PRIVATE kx_names);CMakeLists.txt: kxmodels links the objects of kx_names (the runtime part) (in libkx_names.a);the model library is made of its layers' objects alone
CMakeLists.txt;add_library(kx_names STATIC host/runtime/runtime.cpp)\nset_target_properties(kx_names PROPERTIES POSITION_INDEPENDENT_CODE ON)\ntarget_link_libraries(kvthost PRIVATE kx_names);CMakeLists.txt: kvthost links the objects of kx_names (the runtime part) (in libkx_names.a);the host library is made of its parts' objects alone
CMakeLists.txt;add_library(kx_report STATIC inspector/parts.cc)\nset_target_properties(kx_report PROPERTIES POSITION_INDEPENDENT_CODE ON)\ntarget_include_directories(kx_report PRIVATE ${CMAKE_SOURCE_DIR})\ntarget_link_libraries(kvthost PRIVATE kx_report);CMakeLists.txt: kvthost links the objects of kx_report, a target of the inspector (in libkx_report.a);the host library is made of its parts' objects alone
CMakeLists.txt;add_library(kx_names SHARED host/runtime/runtime.cpp)\ntarget_link_libraries(kxmodels PRIVATE kx_names)\ninstall(TARGETS kx_names EXPORT kxmodelsTargets);CMakeLists.txt: kxmodels links libkx_names.so, the library of kx_names (the runtime part);the model library links the host library alone
CMakeLists.txt;add_library(kx_fixture SHARED bench/bench.cpp)\ntarget_include_directories(kx_fixture PRIVATE ${CMAKE_SOURCE_DIR})\ntarget_link_libraries(kx-inspect PRIVATE kx_fixture);CMakeLists.txt: kx-inspect, a target of the inspector, links libkx_fixture.so, the library of kx_fixture, a target of the tests;a program links the host library and the model library alone
CMakeLists.txt;add_library(kx_fixture OBJECT bench/bench.cpp)\nset_target_properties(kx_fixture PROPERTIES POSITION_INDEPENDENT_CODE ON)\ntarget_include_directories(kx_fixture PRIVATE ${CMAKE_SOURCE_DIR})\ntarget_link_libraries(kxmodels PRIVATE kx_fixture);CMakeLists.txt: kxmodels links the objects of kx_fixture, a target of the tests;the model library is made of its layers' objects alone
CMakeLists.txt;target_link_options(kxmodels PRIVATE $<TARGET_OBJECTS:kvthost_routines>);CMakeLists.txt: kxmodels links the objects of kvthost_routines (the routines part);the model library is made of its layers' objects alone
CMakeLists.txt;target_link_options(kx-column PRIVATE -Wl,$<TARGET_OBJECTS:kx_inspector_parts>);CMakeLists.txt: kx-column, a target of the column example, links the objects of kx_inspector_parts, a target of the inspector;a program is made of its own targets' objects
CMakeLists.txt;file(WRITE ${CMAKE_BINARY_DIR}/extra.ld "/* more inputs */")\ntarget_link_options(kxmodels PRIVATE ${CMAKE_BINARY_DIR}/extra.ld);CMakeLists.txt: kxmodels links build/extra.ld, a file no step of the build makes;a link reads the objects and libraries the build makes
CMakeLists.txt;file(WRITE ${CMAKE_BINARY_DIR}/extra.map "{ global: *\0073 }\0073")\ntarget_link_options(kvthost PRIVATE -Wl,--version-script=${CMAKE_BINARY_DIR}/extra.map);;pass
CMakeLists.txt;add_library(kx_fixture OBJECT tests/tests.cpp)\ntarget_include_directories(kx_fixture PRIVATE ${CMAKE_SOURCE_DIR})\nadd_dependencies(kvthost_runtime kx_fixture);CMakeLists.txt: kvthost_runtime depends on kx_fixture, a target of the tests;no target of the host or of the model library depends on a program's or a test's
CMakeLists.txt;add_library(kx_column_part OBJECT examples/column/start/start.cpp)\ntarget_include_directories(kx_column_part PRIVATE ${CMAKE_SOURCE_DIR})\nadd_dependencies(kxmodels_frame kx_column_part);CMakeLists.txt: kxmodels_frame depends on kx_column_part, a target of the column example;no target of the host or of the model library depends on a program's or a test's
CASES
  exit $failures
fi
root=${1:-$(dirname "$0")/..}
root=$(cd "$root" && pwd -P) || exit 1
[ -d "$root/host" ] || { echo "no host/ under $root"; exit 1; }
build=
if [ -n "${2:-}" ]; then
  build=$(cd "$2" && pwd -P) || exit 1
fi
ninja=${3:-ninja}
status=0

# The C++ files, by their names' endings, and the files of other kinds.
cxx_names="-name *.h -o -name *.hh -o -name *.hpp -o -name *.hxx -o -name *.cpp -o -name *.cc -o -name *.cxx \
-o -name *.c -o -name *.C"
cxx_files() {
  set -f
  # shellcheck disable=SC2086
  find "$@" -type f \( $cxx_names \) 2>/dev/null | sed 's|^\./||' | sort
  set +f
}
other_files() {
  set -f
  # shellcheck disable=SC2086
  find "$@" -type f ! \( $cxx_names \) 2>/dev/null | sed 's|^\./||' | sort
  set +f
}

# The line of a file without its comments, each a blank (the state
# `incomment` carries a comment left open to the next line), its string and
# character literals kept, or with blank set each a blank; a quote after a
# letter or digit separates digits (1'000). The text is read as the compiler
# reads it: lines continued with a backslash joined first.
decomment_awk='
  function decomment(s, blank,   out, t, c, literal) {
    out = ""
    while (s != "") {
      if (incomment) {
        if (!index(s, "*/")) return out
        incomment = 0; s = substr(s, index(s, "*/") + 2); out = out " "; continue
      }
      if (!match(s, "/[*]|//|[\"" sq "]")) return out s
      out = out substr(s, 1, RSTART - 1); t = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
      if (t == "//") return out " "
      if (t == "/*") { incomment = 1; continue }
      if (t == sq && out ~ /[A-Za-z0-9_]$/) { out = out t; continue }
      literal = t
      while (s != "") {
        c = substr(s, 1, 1); s = substr(s, 2)
        if (c == "\\") { literal = literal c substr(s, 1, 1); s = substr(s, 2); continue }
        literal = literal c
        if (c == t) break
      }
      out = out (blank ? " " : literal)
    }
    return out
  }
  BEGIN { sq = sprintf("%c", 39) }'

# The includes of the files given, one a line, "FILE:LINE NAME": the quoted
# ones as they are, those in angle brackets marked with a leading <, and
# those that name their header through a macro marked with a leading ! (the
# macro's name). A directive is "#include" or "#include_next" (or "%:"
# for "#"), read with its continued lines and without its comments, at the
# line it starts on. Every pass reads includes through it alone.
includes_of() {
  awk "$decomment_awk"'
  FNR == 1 { pending = ""; incomment = 0 }
  {
    if (pending != "") { line = pending $0; at = pendingat; pending = "" } else { line = $0; at = FNR }
    if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1); pendingat = at; next }
    line = decomment(line, 0)
    if (line !~ /^[[:space:]]*(#|%:)[[:space:]]*include(_next)?([[:space:]]|["<])/) next
    name = line; sub(/^[[:space:]]*(#|%:)[[:space:]]*include(_next)?[[:space:]]*/, "", name)
    if (name ~ /^"[^"]*"/) { sub(/^"/, "", name); sub(/".*/, "", name); print FILENAME ":" at, name }
    else if (name ~ /^<[^>]*>/) { sub(/>.*/, "", name); print FILENAME ":" at, name }
    else if (name ~ /^[A-Za-z_]/) { sub(/[^A-Za-z0-9_].*/, "", name); print FILENAME ":" at, "!" name }
  }' "$@"
}
# The refusal of a header named through a macro, whichever pass finds it.
macro_refusal=", which hides the header it names: name the header itself"

# No file of the folders the check reads is a symbolic link.
cd "$root"
find host frame members procedures models library inspector command_line examples tools scripts -type l \
  2>/dev/null | sort | while read -r link; do
  echo "$link: is a symbolic link (to $(readlink "$link")): a file is judged where it lies, and a link holds another's file there"
done | grep . && status=1

# ---- the host's parts
cd "$root/host"

# The parts each part may include, itself first; "top" is kvtexp.h.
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
host_parts="runtime system package base routines solver flowsheet"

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

# The files of the list $2 that a file of the list $1 includes, and those
# they include in turn, until no more are found: an include names a file by
# its path ($3 path, the library's form) or by its path's last step ($3
# name, the host's parts', each included by its bare name).
included_files() {
  read_now=$1
  others=$2
  found=
  while [ -n "$read_now" ] && [ -n "$others" ]; do
    # shellcheck disable=SC2086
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

# The files read: every C++ file, and every file one of them includes
# whatever its name (a part's "kvt_x.inc"), found by the name's last step
# among the host's other files.
sources=$(cxx_files .)
others=$(other_files .)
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

# The layer of a path of the tree, as it reads (the frame layer, the pipes
# family; "" for a path of no layer), with its rank in `rank` (frame 1,
# members 2, procedures 3, helpers 4, a family 5, library 6; 0 for none)
# and a family's name in `family`.
layer_awk='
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
  }'

# The classes a header states with the frame (KX_FRAME or KX_FRAME_EXPLICIT).
types_of() {
  sed -n 's/.*KX_FRAME\(_EXPLICIT\)\{0,1\}(\([A-Za-z0-9_]*\).*/\2/p' "$1" | sort -u
}
# Whether a file names a class in its code: its comments and its string and
# character literals are not code.
names_class() {
  awk "$decomment_awk"'
    FNR == 1 { pending = ""; incomment = 0 }
    {
      if (pending != "") { line = pending $0; pending = "" } else line = $0
      if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1); next }
      print decomment(line, 1)
    }' "$1" | grep -qw -- "$2"
}

files=$(cxx_files frame members procedures models library)
# And every file of the layers that one of them includes by its path,
# whatever its name ("frame/x.inc").
others=$(other_files frame members procedures models library)
files=$(echo $files $(included_files "$files" "$others" path) | tr ' ' '\n' | sort -u)
# The headers the build writes (CMakeLists.txt), under the layer they belong to:
# the library layer's header of every type, from its type list.
generated="library/all_types.h"
platform=$(cd host && ls runtime/*.h system/*.h base/*.h 2>/dev/null | sed 's|.*/||')
hostheaders=$(cd host && ls */*.h 2>/dev/null | sed 's|.*/||')
hostpaths=$(cd host && ls */*.h 2>/dev/null)
# One pass over every include: the files and the platform's headers first,
# then the include lines. The pass prints the faults, and for an include of
# another family's header a line "CROSS file family header family" that the
# loop below checks against the types the header states.
report=$({
  for f in $files $generated; do echo "FILE $f"; done
  for h in $platform kvtexp.h; do echo "PLATFORM $h"; done
  for h in $hostheaders; do echo "HOST $h"; done
  for h in $hostpaths; do echo "HOSTPATH $h"; done
  # shellcheck disable=SC2086
  [ -n "$files" ] && includes_of $files
} | awk -v helpers=" $helpers " -v projectdirs="$projectdirs" -v macro_refusal="$macro_refusal" "$layer_awk"'
  # A path as it names a header of the host, from host/: without what comes
  # before its last "./" or "../" and without a leading "host/"
  # (<../host/solver/x.h>, <frame/../host/solver/x.h>, <solver/x.h>).
  function hostname(path) {
    sub(/^(.*\/)?\.\.?\//, "", path)
    sub(/^host\//, "", path)
    return path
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
# The targets of each program in CMakeLists.txt: those that compile its
# sources, and the program itself.
program_targets() {
  case $1 in
    inspector) echo "kx_inspector kx_inspector_parts kx-inspect" ;;
    examples/column) echo "kx_column_flowsheet kx_column_program kx-column" ;;
  esac
}
# What a path of the tree belongs to, in `owner`: a program, command_line,
# the model library, the host, or the first folder of its path (tests,
# bench, ...).
owner_of() {
  case $1 in
    inspector/*) owner=inspector ;;
    examples/*/*) owner=${1#examples/}; owner="examples/${owner%%/*}" ;;
    command_line/*) owner=command_line ;;
    frame/* | members/* | procedures/* | models/* | library/*) owner=library ;;
    host/*) owner=host ;;
    */*) owner=${1%%/*} ;;
    *) owner=top ;;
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
# Whether a file is a C++ source or header, by its name.
is_cxx() {
  case $1 in *.h | *.hh | *.hpp | *.hxx | *.cpp | *.cc | *.cxx | *.c | *.C) return 0 ;; esac
  return 1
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

# The includes of each file of the programs and command_line/, and of every
# other file one of them includes whatever its name: each judged as the
# folder it lies in would have it.
judge_includes() {
  current=
  # The files given, each once; the list is not empty.
  # shellcheck disable=SC2086
  includes_of $1 | while read -r at name; do
    file=${at%:*}
    if [ "$file" != "$current" ]; then
      current=$file
      owner_of "$file"
      from=$owner
      allowed=$(may_include "$from") || allowed=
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
    owner_of "$target"
    case " $allowed " in
      *" $owner "*)
        is_cxx "$target" || { may_include "$owner" >/dev/null && echo "NEXT $target"; } ;;
      *) echo "$where ($(named "$from")) includes $shown of $(named "$owner"): $(named "$from") includes $(allowed_said "$from") alone" ;;
    esac
  done
}
read_now=$(cxx_files inspector command_line examples)
read_all=" $read_now "
while [ -n "$read_now" ]; do
  out=$(judge_includes "$read_now")
  echo "$out" | grep -v '^NEXT ' | grep . && status=1
  read_now=
  for f in $(echo "$out" | sed -n 's/^NEXT //p' | sort -u); do
    case $read_all in *" $f "*) ;; *) read_now="$read_now $f"; read_all="$read_all$f " ;; esac
  done
done

# ---- what the build records
[ -n "$build" ] || exit $status
shown_build=${build#"$root"/}
[ -f "$build/build.ninja" ] || {
  echo "$shown_build: no build.ninja: the check reads a Ninja build's records (its steps, and ninja's log of the files each object read)"
  exit 1
}
home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$home" ] && [ "$(cd "$home" 2>/dev/null && pwd -P)" = "$root" ] || {
  echo "$shown_build: not a build of $root (its sources: ${home:-not recorded})"
  exit 1
}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
(cd "$build" && "$ninja" -t deps) >"$work/deps" 2>"$work/error" || {
  echo "$shown_build: ninja -t deps failed: $(cat "$work/error")"
  exit 1
}
# The include folders a compile step gives (-I, -isystem, -iquote and
# -idirafter, joined to their folder or not), from its INCLUDES and FLAGS.
dirs_awk='
  function include_dirs(text, dirs,   n, w, i, k, d) {
    n = split(text, w, /[[:space:]]+/); k = 0
    for (i = 1; i <= n; i++) {
      d = ""
      if (w[i] == "-I" || w[i] == "-isystem" || w[i] == "-iquote" || w[i] == "-idirafter") d = w[++i]
      else if (w[i] ~ /^-I./) d = substr(w[i], 3)
      else if (w[i] ~ /^-isystem./) d = substr(w[i], 9)
      else if (w[i] ~ /^-iquote./) d = substr(w[i], 8)
      else if (w[i] ~ /^-idirafter./) d = substr(w[i], 11)
      if (d != "") dirs[++k] = d
    }
    return k
  }'
# Every path the build names that the check judges: the files each object
# read, the sources of its steps and the include folders they give; each
# resolved once, through its links and without them. Ninja keeps a path
# it was given with its "." and ".." steps taken away as words, not as the
# system takes them: a layer's view (build/layers/LAYER) links each folder
# under the name it has in the tree, so that a path through a view, "frame/
# ../members/x.h" from the frame layer's link to frame/ kept as the view's
# "members/x.h", which it does not hold, is that file of the tree.
{
  sed -n 's/^    //p' "$work/deps"
  awk "$dirs_awk"'
    /^build / { compile = $3 ~ /^CXX_COMPILER__/; if (compile) print $4; next }
    compile && /^  (INCLUDES|FLAGS) = / { n = include_dirs(substr($0, index($0, "=") + 2), dirs); for (i = 1; i <= n; i++) print dirs[i] }
  ' "$build/build.ninja"
} | sort -u >"$work/paths"
awk -v build="$build" -v root="$root" '{
  p = $0
  if (p !~ /^\//) p = build "/" p
  rest = substr(p, length(build) + 9)
  if (index(p, build "/layers/") == 1 && index(rest, "/")) p = root substr(rest, index(rest, "/"))
  print p
}' "$work/paths" >"$work/tree"
(cd "$build" && xargs -r -d '\n' realpath -m -- <"$work/tree") >"$work/real" &&
  (cd "$build" && xargs -r -d '\n' realpath -sm -- <"$work/tree") >"$work/plain" || {
  echo "$shown_build: the paths of its records could not be resolved"
  exit 1
}
tab=$(printf '\t')
# What the judge reads besides the build's own files, a fact a line:
#   PATH recorded real tree-path as-named owner   (tree-path: from the top,
#        a header the build writes as the tree would hold it, @build for
#        another file of the build, empty outside the tree)
#   USES part parts...     PROGRAM folder targets   SAID folder text
#   MAY owner owners...    NAMED owner text         SOURCE path
#   VIEW layer families... (* for all)
{
  paste "$work/paths" "$work/real" "$work/plain" | {
    seen=" "
    while IFS=$tab read -r recorded real plain; do
      case $real in
        "$build"/generated/*) path=${real#"$build"/generated/} ;;
        "$build" | "$build"/*) path=@build ;;
        "$root"/*) path=${real#"$root"/} ;;
        *) path= ;;
      esac
      case $plain in "$root"/*) plain=${plain#"$root"/} ;; esac
      owner=
      case $path in "" | @*) ;; *) owner_of "$path" ;; esac
      case $seen in *" $owner "*) ;; *) seen="$seen$owner " ;; esac
      printf 'PATH\t%s\t%s\t%s\t%s\t%s\n' "$recorded" "$real" "$path" "$plain" "$owner"
    done
    for owner in $seen $programs command_line; do printf 'NAMED\t%s\t%s\n' "$owner" "$(named "$owner")"; done
  }
  for part in $host_parts top; do printf 'USES\t%s\t%s\n' "$part" "$(may_use "$part")"; done
  for program in $programs; do
    printf 'PROGRAM\t%s\t%s\n' "$program" "$(program_targets "$program")"
    printf 'MAY\t%s\t%s\n' "$program" "$(may_include "$program")"
    printf 'SAID\t%s\t%s\n' "$program" "$(allowed_said "$program")"
  done
  # shellcheck disable=SC2086
  find $programs -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c' -o -name '*.C' \) \
    2>/dev/null | sort | sed 's/^/SOURCE\t/'
  for view in "$build"/layers/*; do
    [ -d "$view" ] || continue
    if [ -L "$view/models" ]; then
      printf 'VIEW\t%s\t*\n' "${view##*/}"
    else
      printf 'VIEW\t%s\t%s\n' "${view##*/}" "$(ls "$view/models" 2>/dev/null | tr '\n' ' ')"
    fi
  done
} >"$work/facts"
# The words of each link step's command line that may name a file it reads
# (LINK_FLAGS, LINK_LIBRARIES, LINK_PATH; -Wl, and -Xlinker taken apart),
# each a fact "LWORD step kind form where word": kind path (an input, or
# what an option names), script (a list of symbols: --version-script,
# --dynamic-list) or lib (-lNAME, found in the step's -L folders); form the
# file as the build names its outputs (from the build's folder) or whole;
# where build or tree (the system's files, and a name found nowhere, left
# out).
awk '
  function flush(   i) {
    for (i = 1; i <= nw; i++) print out "\t" wk[i] "\t" wv[i] "\t" dirs
    nw = 0; dirs = ""
  }
  function add(kind, word) { if (word != "") { wk[++nw] = kind; wv[nw] = word } }
  # A piece of the linker'"'"'s own options (after -Wl, or -Xlinker).
  function piece(p) {
    if (skip) { skip = 0; return }
    if (want != "") { if (want == "dir") dirs = dirs " " p; else add(want, p); want = ""; return }
    if (p == "-rpath" || p == "-rpath-link" || p == "-soname" || p == "-h") { skip = 1; return }
    if (p == "--version-script" || p == "--dynamic-list") { want = "script"; return }
    if (p == "-L") { want = "dir"; return }
    if (p == "-T" || p == "--script" || p == "-l") { want = p == "-l" ? "lib" : "path"; return }
    if (p ~ /^--(version-script|dynamic-list)=/) { add("script", substr(p, index(p, "=") + 1)); return }
    if (p ~ /^-L./) { dirs = dirs " " substr(p, 3); return }
    if (p ~ /^-l./) { add("lib", substr(p, 3)); return }
    if (p ~ /^-T./) { add("path", substr(p, 3)); return }
    if (p ~ /^-/) { if (index(p, "=")) add("path", substr(p, index(p, "=") + 1)); return }
    add("path", p)
  }
  /^build / { if (link) flush(); link = $3 ~ /_LINKER__/; out = $2; sub(/:$/, "", out); next }
  link && /^  (LINK_FLAGS|LINK_LIBRARIES|LINK_PATH) = / {
    n = split(substr($0, index($0, "=") + 2), w, /[[:space:]]+/)
    for (i = 1; i <= n; i++) {
      word = w[i]
      if (word == "") continue
      if (word == "-Xlinker") { if (i < n) piece(w[++i]); continue }
      if (word ~ /^-Wl,/) { m = split(substr(word, 5), p, ","); for (j = 1; j <= m; j++) piece(p[j]); continue }
      skip = 0; want = ""
      if (word == "-L" && i < n) { dirs = dirs " " w[++i]; continue }
      if (word ~ /^-L./) { dirs = dirs " " substr(word, 3); continue }
      if (word == "-l" && i < n) { add("lib", w[++i]); continue }
      if (word ~ /^-l./) { add("lib", substr(word, 3)); continue }
      if (word == "-T" && i < n) { add("path", w[++i]); continue }
      if (word ~ /^-T./) { add("path", substr(word, 3)); continue }
      if (word ~ /^-/) continue
      add("path", word)
    }
    next
  }
  END { if (link) flush() }' "$build/build.ninja" | (
  cd "$build" || exit 1
  while IFS=$tab read -r step kind word dirs; do
    file=$word
    if [ "$kind" = lib ]; then
      file=
      case $word in :*) names=${word#:} ;; *) names="lib$word.so lib$word.a" ;; esac
      for dir in $dirs; do
        for name in $names; do
          [ -f "$dir/$name" ] && { file=$dir/$name; break 2; }
        done
      done
      [ -n "$file" ] || continue
    fi
    real=$(realpath -m -- "$file")
    case $real in
      "$build"/*) form=${real#"$build"/}; where=build ;;
      "$root"/*) form=$real; where=tree ;;
      *) continue ;;
    esac
    [ -f "$real" ] || continue
    printf 'LWORD\t%s\t%s\t%s\t%s\t%s\n' "$step" "$kind" "$form" "$where" "$word"
  done
) >>"$work/facts"
exports=$(ls "$build"/CMakeFiles/Export/*/*.cmake 2>/dev/null)
# shellcheck disable=SC2086
awk -v root="$root" -v build="$build" -v shown_build="$shown_build" -v helpers=" $helpers " \
    -v facts="$work/facts" -v ninjafile="$build/build.ninja" -v depsfile="$work/deps" \
    "$layer_awk$dirs_awk"'
  # The target of a step, from its object folder (CMakeFiles/TARGET.dir).
  function target_of(dir,   t) { t = dir; sub(/.*\//, "", t); sub(/\.dir$/, "", t); return t }
  # What a target compiles for: K part, layer or program, W its name (a
  # part, a layer, a program folder), A whether its units hold a header
  # each, compiled alone; K empty for any other.
  function kind(t,   w) {
    K = ""; W = ""; A = 0
    if (t in program) { K = "program"; W = program[t]; return }
    w = t
    if (w ~ /_alone$/) { A = 1; sub(/_alone$/, "", w) }
    if (w == "kvthost") { K = "part"; W = "top"; return }
    if (w ~ /^kvthost_/) { sub(/^kvthost_/, "", w); if (w in uses) { K = "part"; W = w }; return }
    if (w ~ /^kxmodels_./) { sub(/^kxmodels_/, "", w); K = "layer"; W = w; return }
    A = 0
  }
  function rank_of(l) {
    if (l == "frame") return 1
    if (l == "members") return 2
    if (l == "procedures") return 3
    if (l == "helpers") return 4
    if (l == "library") return 6
    return 5
  }
  function kind_said(k, w) {
    if (k == "part") return w == "top" ? "the model types'"'"' header" : "the " w " part"
    if (k == "layer") return rank_of(w) == 5 ? "the " w " family" : "the " w " layer"
    return named[w]
  }
  # Why a file read by a part, a layer or a program may not be read; empty
  # where it may.
  function part_read(p, path,   q) {
    if (path == "host/kvtexp.h") return p == "top" ? "" : "the model types'"'"' header: no part reads it"
    if (path !~ /^host\/[^\/]+\/[^\/]+$/) return "which is not a file of a part of the host"
    q = path; sub(/^host\//, "", q); sub(/\/.*/, "", q)
    if ((p, q) in reaches) return ""
    return "of the " q " part: " kind_said("part", p) " reaches " reach_said[p] " alone"
  }
  function layer_read(l, path,   what, q) {
    if (path ~ /^host\//) {
      if (path == "host/kvtexp.h") return ""
      q = path; sub(/^host\//, "", q); sub(/\/.*/, "", q)
      if (path ~ /^host\/[^\/]+\/[^\/]+$/ && (("top", q) in reaches)) return ""
      return "of the host " q " part: the model library reads the platform alone (kvtexp.h, " reach_said["top"] ")"
    }
    what = layer(path)
    if (what == "") return "which is not a file of the library or of its platform"
    if (rank > rank_of(l)) return "of " what ": a layer reads only its own and the layers before it"
    if (rank == 5 && family != l && !(l in view_all) && !((l, family) in view))
      return "of " what ", which " kind_said("layer", l) "'"'"'s view does not hold: a family reads of another only what its view holds (KX_MODEL_FAMILY_BASES_" l ")"
    return ""
  }
  function program_read(w, path, o) {
    if (index(" " may[w] " ", " " o " ")) return ""
    return "of " named[o] ": " named[w] " reads " said[w] " alone"
  }
  # A path of the tree as a message names it: from the top, or as given.
  function shown(path) { return index(path, root "/") == 1 ? substr(path, length(root) + 2) : path }
  # The include folders the model library'"'"'s objects may be given; why
  # another may not be.
  function folder_given(l, real,   path) {
    if (real == build "/layers/" l || real == build "/platform" || real == build "/generated") return ""
    if (index(real, build "/") == 1)
      return "a folder of the build other than its view, kvtexp.h'"'"'s and that of the headers the build writes"
    if (real == root) return "every part'"'"'s headers by their path (<host/solver/x.h>)"
    if (index(real, root "/") != 1) return ""
    path = substr(real, length(root) + 2)
    if (path == "host") return "the host folder itself, every part'"'"'s headers by their path (<solver/x.h>)"
    if (path ~ /^host\/[^\/]+$/) {
      sub(/^host\//, "", path)
      if (index(" " platform_parts " ", " " path " ")) return ""
      return "the " path " part'"'"'s headers"
    }
    return "a folder of the tree outside its view"
  }
  # What the installed package may give; why it may not give another.
  function installed_gives(dir,   q) {
    if (dir == "include/kxmodels" || dir == "include/kxmodels/platform") return ""
    if (dir == "include/kxmodels/host") return "the host folder itself, every part'"'"'s headers by their path (<solver/x.h>)"
    if (dir ~ /^include\/kxmodels\/host\/[^\/]+$/) {
      q = dir; sub(/.*\//, "", q)
      return index(" " platform_parts " ", " " q " ") ? "" : "the " q " part'"'"'s headers"
    }
    return "a folder the package does not hold"
  }
  # Where a path of the tree places a target that compiles it: "part P",
  # "layer L" (a layer, or a family by its name), "program FOLDER", "tests"
  # (tests/ and bench/), "outside" for the builds'"'"' folder (build/, which
  # git leaves out: a library'"'"'s sources fetched there, Google Benchmark'"'"'s),
  # or "other" with its folder; "" for no path.
  function place_of(p, o,   q) {
    if (p == "" || p ~ /^@/) return ""
    if (p ~ /^build\//) return "outside"
    if (p ~ /^host\//) {
      q = p; sub(/^host\//, "", q)
      if (q ~ /\//) { sub(/\/.*/, "", q); if (q in uses) return "part " q }
      return "part top"
    }
    if (layer(p) != "") return "layer " (rank == 5 ? family : rank == 4 ? "helpers" : substr(p, 1, index(p, "/") - 1))
    if (o in may) return "program " o
    if (o == "tests" || o == "bench") return "tests"
    return "other " o
  }
  # Adds a place to a target'"'"'s.
  function place(t, key) {
    if (key == "" || (t, key) in placed) return
    placed[t, key] = 1; places[t] = places[t] (places[t] == "" ? "" : ", ") key
  }
  # The place of a target from all it compiles (or links): "tests" where
  # any is of tests/ or bench/, else the one place they share, "outside"
  # where every one lies outside the tree, "mixed" for two.
  function settle(t,   n, u, i, one) {
    if ((t, "tests") in placed) return "tests"
    n = split(places[t], u, ", "); one = ""
    for (i = 1; i <= n; i++) {
      if (u[i] == "outside") continue
      if (one != "" && one != u[i]) return "mixed"
      one = u[i]
    }
    return one != "" ? one : n ? "outside" : ""
  }
  # A place as a message names it.
  function place_said(key,   w) {
    w = key; sub(/^[^ ]* /, "", w)
    if (key ~ /^part /) return kind_said("part", w)
    if (key ~ /^layer /) return kind_said("layer", w)
    if (key ~ /^program /) return named[w]
    if (key == "tests") return "the tests"
    if (key == "outside") return "the system"
    return w "/"
  }
  function places_said(t,   n, u, i, out) {
    n = split(places[t], u, ", "); out = ""
    for (i = 1; i <= n; i++) out = out (i == 1 ? "" : i == n ? " and " : ", ") place_said(u[i])
    return out
  }
  # A target as a message names it.
  function target_said(t,   c) {
    if (t in program) return t ", a target of " named[program[t]]
    c = cls[t]
    if (c ~ /^part /) return t " (" kind_said("part", substr(c, 6)) ")"
    if (c ~ /^layer /) return t " (" kind_said("layer", substr(c, 7)) ")"
    if (c == "tests") return t ", a target of the tests"
    return t
  }
  # What a link carries: the objects and the libraries of the build it is
  # given, through the archives (and other steps) that hold them, "via" the
  # first of those; and a file of the tree or the build that no step makes,
  # where it is an object or a library or is on the command line itself.
  function carry(w, via, depth,   r, n, u, j) {
    if (!(w in rule_of)) {
      if (depth == 0 || w ~ /\.(o|obj|a|so)(\.[0-9.]*)?$/) stray[++nstray] = w
      return
    }
    r = rule_of[w]
    if (r ~ /_COMPILER__/) { cobj[++ncobj] = w; cvia[ncobj] = via; return }
    if (r ~ /_LINKER__/ && r !~ /STATIC_LIBRARY_LINKER__/) { clib[++nclib] = w; return }
    if (depth > 16) return
    n = split(ins[w], u, " ")
    for (j = 1; j <= n; j++) carry(u[j], via == "" ? w : via, depth + 1)
  }
  FILENAME == facts {
    split($0, fact, "\t")
    if (fact[1] == "PATH") { real[fact[2]] = fact[3]; path[fact[2]] = fact[4]; plain[fact[2]] = fact[5]; owner[fact[2]] = fact[6] }
    else if (fact[1] == "USES") { n = split(fact[3], u, " "); uses[fact[2]] = 1; for (i = 1; i <= n; i++) direct[fact[2], u[i]] = 1 }
    else if (fact[1] == "PROGRAM") {
      folders[++programs] = fact[2]; n = split(fact[3], u, " "); targets_said[fact[2]] = ""
      for (i = 1; i <= n; i++) { program[u[i]] = fact[2]; targets_said[fact[2]] = targets_said[fact[2]] (i > 1 ? ", " : "") u[i] }
    }
    else if (fact[1] == "MAY") may[fact[2]] = fact[3]
    else if (fact[1] == "SAID") said[fact[2]] = fact[3]
    else if (fact[1] == "NAMED") named[fact[2]] = fact[3]
    else if (fact[1] == "SOURCE") sources[++nsources] = fact[2]
    else if (fact[1] == "LWORD") {
      k = ++nwords[fact[2]]; lw_kind[fact[2], k] = fact[3]; lw_form[fact[2], k] = fact[4]; lw_word[fact[2], k] = fact[6]
    }
    else if (fact[1] == "VIEW") { if (fact[3] == "*") view_all[fact[2]] = 1; n = split(fact[3], u, " "); for (i = 1; i <= n; i++) view[fact[2], u[i]] = 1 }
    next
  }
  FILENAME == ninjafile {
    if ($1 == "build") {
      step = ""; out = substr($2, 1, length($2) - 1); rule = $3; rule_of[out] = rule; on = 0
      # Its inputs, and what it waits for (after ||).
      for (i = 4; i <= NF; i++) {
        if ($i == "|") on = 1
        else if ($i == "||") on = 2
        else if (on == 0) ins[out] = ins[out] " " $i
        else if (on == 2) ord[out] = ord[out] " " $i
      }
      if (rule ~ /^CXX_COMPILER__/) { step = "compile"; objects[++nobjects] = out; input[out] = $4 }
      else if (rule ~ /_LINKER__/) { step = "link"; links[++nlinks] = out }
      else if (rule == "phony" && out ~ /^cmake_object_order_depends_target_/) {
        t = substr(out, 35); on = 0
        for (i = 4; i <= NF; i++) {
          if ($i == "||") on = 1
          else if (on && $i ~ /^cmake_object_order_depends_target_/) depends[t] = depends[t] " " substr($i, 35)
        }
      }
      cur = out
    } else if (step != "" && $1 == "OBJECT_DIR" && $2 == "=") {
      target[cur] = target_of($3)
    } else if (step == "compile" && ($1 == "INCLUDES" || $1 == "FLAGS") && $2 == "=") {
      flags[cur] = flags[cur] " " substr($0, index($0, "=") + 2)
    }
    next
  }
  FILENAME == depsfile {
    if ($0 ~ /^[^ ].*: #deps /) { cur = $0; sub(/: #deps .*/, "", cur); built[cur] = 1; next }
    if ($0 ~ /^    /) { reads[cur, ++nreads[cur]] = substr($0, 5) }
    next
  }
  # The export file of the installed package: the include folders each
  # target gives.
  {
    if ($0 ~ /^set_target_properties\(/) { exported = $0; sub(/^set_target_properties\(/, "", exported); sub(/ .*/, "", exported) }
    if ($0 ~ /^  INTERFACE_INCLUDE_DIRECTORIES "/) {
      list = $0; sub(/^[^"]*"/, "", list); sub(/"$/, "", list)
      n = split(list, u, ";")
      for (i = 1; i <= n; i++) {
        d = u[i]; sub(/^\$\{_IMPORT_PREFIX\}\//, "", d)
        if (!((exported, d) in given)) { given[exported, d] = 1; gives[++ngives] = exported; gives_dir[ngives] = d }
      }
    }
  }
  END {
    # The platform'"'"'s parts, those kvtexp.h may use; what each part reaches:
    # the parts it may use, and theirs in turn.
    platform_parts = ""
    for (q in uses) if (("top", q) in direct) platform_parts = platform_parts " " q
    do {
      more = 0
      for (pair in direct) {
        split(pair, pq, SUBSEP)
        for (other in uses) if ((pq[2], other) in direct && !((pq[1], other) in direct)) { direct[pq[1], other] = 1; more = 1 }
      }
    } while (more)
    for (pair in direct) reaches[pair] = 1
    for (p in uses) {
      list = ""; n = 0
      for (q in uses) if ((p, q) in reaches) names[++n] = q
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (names[j] < names[i]) { x = names[i]; names[i] = names[j]; names[j] = x }
      for (i = 1; i <= n; i++) list = list (i == 1 ? "" : i == n ? " and " : ", ") names[i]
      reach_said[p] = "the " list (n > 1 ? " parts" : " part")
    }
    platform_said = ""; n = split(platform_parts, names, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (names[j] < names[i]) { x = names[i]; names[i] = names[j]; names[j] = x }
    for (i = 1; i <= n; i++) platform_said = platform_said (i == 1 ? "" : i == n ? " and " : ", ") names[i]
    # Every target placed: by its name where the check names it (the host'"'"'s
    # parts and library, the model library and its layers, the programs'"'"'
    # targets), else by the sources its objects compile; a target of no
    # name the check knows is judged as what it compiles.
    for (i = 1; i <= nobjects; i++) {
      o = objects[i]; t = target[o]; src = input[o]
      if ((src in real) && index(real[src], build "/alone/") == 1) {
        p = substr(real[src], length(build) + 8); sub(/\.cpp$/, "", p); place(t, place_of(p, ""))
      } else if (src in path) {
        if (path[src] == "") place(t, "outside")
        else place(t, place_of(path[src], owner[src]))
      }
      for (j = 1; j <= nreads[o]; j++) {
        r = reads[o, j]
        if (path[r] ~ /\.(cpp|cc|cxx|c|C)$/) place(t, place_of(path[r], owner[r]))
      }
    }
    for (t in places) {
      if ((t in program) || t == "kvthost" || t == "kxmodels") continue
      kind(t)
      if (K != "") { cls[t] = K " " W; continue }
      c = settle(t); cls[t] = c
      if (c ~ /^program /) program[t] = substr(c, 9)
      else if (c == "mixed" || c ~ /^other /)
        print "CMakeLists.txt: " t " compiles sources of " places_said(t) ": a target compiles the sources of one part, layer or program, or of the tests"
    }
    for (i = 1; i <= nobjects; i++) {
      o = objects[i]; t = target[o]; kind(t)
      if (K == "" && cls[t] ~ /^(part|layer|program) /) { K = cls[t]; W = K; sub(/ .*/, "", K); sub(/^[^ ]* /, "", W) }
      if (K == "") continue
      defined[t] = 1
      if (!(o in built)) { if (!(t in unbuilt)) unbuilt[t] = o; continue }
      src = input[o]
      if (src in real) src = real[src]
      if (index(src, build "/alone/") == 1) { src = substr(src, length(build) + 8); sub(/\.cpp$/, "", src) }
      else src = shown(src)
      who = (A ? "compiled alone, " : "") kind_said(K, W)
      for (j = 1; j <= nreads[o]; j++) {
        r = reads[o, j]; p = path[r]
        if (p == "" || p ~ /^@/) continue
        if (K == "part") why = part_read(W, p)
        else if (K == "layer") why = layer_read(W, p)
        else {
          why = program_read(W, p, owner[r])
          if (p ~ /\.(cpp|cc|cxx|c|C)$/) {
            compiled[W, p] = 1
            if (index(p, W "/") != 1 && !((t, p) in outside)) {
              outside[t, p] = 1
              print "CMakeLists.txt: " t ", a target of " named[W] ", compiles " p ", which lies outside " W "/"
            }
          }
        }
        if (why != "" && !((src, p) in read_said)) {
          read_said[src, p] = 1
          print src " (" who ") reads " p (plain[r] != p ? ", named " plain[r] : "") ", " why
        }
      }
      if (K == "layer") {
        n = include_dirs(flags[o], dirs)
        for (j = 1; j <= n; j++) {
          d = dirs[j]; if (d in real) d = real[d]
          why = folder_given(W, d)
          if (why != "" && !((t, d) in folder_said)) {
            folder_said[t, d] = 1
            print "CMakeLists.txt: " t " (" kind_said(K, W) ") is given " (d == root ? "the top of the tree" : shown(d)) ", " why ": the model library sees its layer'"'"'s view, kvtexp.h'"'"'s folder and the " platform_said " parts alone"
          }
        }
      }
    }
    for (i = 1; i <= ngives; i++) {
      why = installed_gives(gives_dir[i])
      if (why != "")
        print "CMakeLists.txt: the installed " gives[i] " gives " gives_dir[i] ", " why ": the installed package gives its top, kvtexp.h'"'"'s folder and the " platform_said " parts'"'"' alone"
    }
    for (t in unbuilt) print shown_build ": the objects of " t " have not all been built (" unbuilt[t] " has not): build the tree, then check it"
    # Every input of every link: the objects and libraries it names, those
    # the archives it names hold, the files its options name. The host
    # library is made of its parts'"'"' objects alone and links no library of
    # the build; the model library of its layers'"'"' objects, linking the host
    # library alone; a program of its own targets'"'"' objects, linking those
    # two libraries; a test'"'"'s target links anything. A target that compiles
    # nothing is placed by the objects it links.
    for (i = 1; i <= nlinks; i++) {
      out = links[i]; lt = target[out]; defined[lt] = 1
      if (rule_of[out] ~ /STATIC_LIBRARY_LINKER__/) continue
      ncobj = 0; nclib = 0; nstray = 0
      n = split(ins[out], u, " ")
      for (j = 1; j <= n; j++) carry(u[j], "", 0)
      for (j = 1; j <= nwords[out]; j++) {
        f = lw_form[out, j]
        if (f in rule_of) carry(f, "", 1)
        else if (lw_kind[out, j] != "script") stray[++nstray] = lw_word[out, j]
      }
      if (lt == "kvthost") c = "hostlib"
      else if (lt == "kxmodels") c = "modellib"
      else if (lt in program) c = "program " program[lt]
      else if (lt in cls) c = cls[lt]
      else {
        for (j = 1; j <= ncobj; j++) { ot = target[cobj[j]]; place(lt, (ot in program) ? "program " program[ot] : cls[ot]) }
        c = settle(lt); cls[lt] = c
        if (c ~ /^program /) program[lt] = substr(c, 9)
        else if (c == "mixed")
          print "CMakeLists.txt: " lt " links the objects of " places_said(lt) ": a target links the objects of one part, layer or program, or of the tests"
      }
      if (c == "hostlib") why = "the host library is made of its parts'"'"' objects alone"
      else if (c == "modellib") why = "the model library is made of its layers'"'"' objects alone"
      else if (c ~ /^program /) why = "a program is made of its own targets'"'"' objects"
      else continue
      linker = c ~ /^program / ? target_said(lt) "," : lt
      for (j = 1; j <= ncobj; j++) {
        ot = target[cobj[j]]; kind(ot)
        if (c == "hostlib") ok = K == "part" && W != "top" && !A
        else if (c == "modellib") ok = K == "layer" && !A
        else ok = (ot in program) && "program " program[ot] == c
        if (!ok && !((lt, ot) in link_said)) {
          link_said[lt, ot] = 1
          print "CMakeLists.txt: " linker " links the objects of " target_said(ot) (cvia[j] != "" ? " (in " cvia[j] ")" : "") ": " why
        }
      }
      for (j = 1; j <= nclib; j++) {
        ot = target[clib[j]]
        if (c == "hostlib") ok = 0
        else if (c == "modellib") ok = ot == "kvthost"
        else ok = ot == "kvthost" || ot == "kxmodels" || ((ot in program) && "program " program[ot] == c)
        if (!ok && !((lt, clib[j]) in link_said)) {
          link_said[lt, clib[j]] = 1
          print "CMakeLists.txt: " linker " links " clib[j] ", the library of " target_said(ot) ": " \
            (c == "hostlib" ? "the host library links no library of the build" : \
             c == "modellib" ? "the model library links the host library alone" : \
             "a program links the host library and the model library alone")
        }
      }
      for (j = 1; j <= nstray; j++)
        if (!((lt, stray[j]) in link_said)) {
          link_said[lt, stray[j]] = 1
          print "CMakeLists.txt: " linker " links " shown(stray[j]) ", a file no step of the build makes: a link reads the objects and libraries the build makes and the system'"'"'s (and a version script, a list of symbols)"
        }
    }
    # What each link waits for (after ||), as the targets it depends on.
    for (i = 1; i <= nlinks; i++) {
      out = links[i]; n = split(ord[out], u, " ")
      for (j = 1; j <= n; j++) depends[target[out]] = depends[target[out]] " " ((u[j] in target) ? target[u[j]] : u[j])
    }
    # The targets a program'"'"'s targets depend on: none of the other'"'"'s.
    # The targets a program'"'"'s targets depend on: none of the other'"'"'s; and
    # none of the host'"'"'s or the model library'"'"'s on a program'"'"'s or a test'"'"'s.
    for (t in depends) {
      kind(t)
      base = t == "kvthost" || t == "kxmodels" || K == "part" || K == "layer"
      if (!(t in program) && !base) continue
      n = split(depends[t], u, " ")
      for (j = 1; j <= n; j++) {
        if ((t, u[j]) in depend_said) continue
        depend_said[t, u[j]] = 1
        if (base && ((u[j] in program) || cls[u[j]] == "tests"))
          print "CMakeLists.txt: " t " depends on " target_said(u[j]) ": no target of the host or of the model library depends on a program'"'"'s or a test'"'"'s"
        else if ((t in program) && (u[j] in program) && program[u[j]] != program[t])
          print "CMakeLists.txt: " t ", a target of " named[program[t]] ", depends on " u[j] ", a target of " named[program[u[j]]] ": neither program uses the other'"'"'s parts"
      }
    }
    for (t in program) if (!(t in defined)) print "CMakeLists.txt: defines no target " t " of " named[program[t]]
    # Every source of a program'"'"'s folder, compiled by a target of its own.
    for (i = 1; i <= nsources; i++) {
      f = sources[i]; w = ""
      for (j = 1; j <= programs; j++) if (index(f, folders[j] "/") == 1 && length(folders[j]) > length(w)) w = folders[j]
      if (w == "" || (w, f) in compiled) continue
      if (targets_said[w] == "") print f ": compiled by no target of " named[w] ": the check names none of its targets (program_targets)"
      else print f ": compiled by no target of " named[w] " (" targets_said[w] " in CMakeLists.txt)"
    }
  }' "$work/facts" "$build/build.ninja" "$work/deps" $exports >"$work/faults" || {
  echo "check_layout.sh: the pass over the build's records failed"
  exit 1
}
grep . "$work/faults" && status=1
exit $status
