#!/bin/sh
# Every class of the type list (library/type_list.h) and the port type
# KX_MATERIALPORTRP_SI is exported by the model library with its frame: the
# constructor, the destructor, the identity, derivation and sizing
# operations, the assignment, equation and pattern operations, the virtual
# table and the type information. Names each class and what it lacks; the
# host resolves these by name, so a visibility or link setting that hid one
# would show here.
# Usage: check_class_exports.sh TYPE_LIST LIBRARY
list=$1
lib=$2
[ -r "$list" ] && [ -r "$lib" ] || { echo "usage: $0 TYPE_LIST LIBRARY" >&2; exit 2; }
classes=$(sed -n 's/^ *X([A-Z0-9_]*, \(KX_[A-Z0-9_]*\),.*/\1/p' "$list")
[ -n "$classes" ] || { echo "$list: no classes found" >&2; exit 2; }
classes="$classes KX_MATERIALPORTRP_SI"
nm -DC --defined-only "$lib" | awk -v lib="$lib" -v classes="$classes" '
  BEGIN {
    n = split("%::%(bool, KX_Container*)|%::~%()|%::KX_ContainerId()|%::KX_DefaultDESCRIPTION() const|" \
              "%::ContainerDerivesFrom(char const*)|%::Construct()|%::SetDims()|%::ExecuteAssignments(int, int)|" \
              "%::ExecuteAssignments0(int, int, long)|%::SetUpEquations()|" \
              "%::JacPattern(int*&, int*&, KX_EquationType**)|%::Residuals(double*, int, int)|" \
              "%::Jacobian(double*, int, int)|vtable for %|typeinfo for %", want, "|")
    nc = split(classes, cls, " ")
  }
  {
    s = $0
    sub(/^[0-9a-fA-F]+ [A-Za-z] /, "", s)
    have[s] = 1
  }
  END {
    bad = 0
    for (c = 1; c <= nc; c++)
      for (k = 1; k <= n; k++) {
        s = want[k]
        gsub(/%/, cls[c], s)
        if (!(s in have)) { print lib ": " cls[c] " does not export " s; bad = 1 }
      }
    exit bad
  }'
