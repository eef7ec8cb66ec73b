#!/bin/sh
# The numeric functions a model library exports (Sigma, Prod, Min, Max and
# UnionFn followed by a number, members of a KX_ class) against the table of
# what the library has (tests/numeric_functions.table): per class and kind,
# per kind and parameter list, and per kind over the library. A function
# defined inline in a header has no symbol and so counts as missing. Names
# the class, kind or parameter list whose count differs, and the functions
# exported under a parameter list the table does not hold.
# Usage: check_numeric_exports.sh TABLE LIBRARY
table=$1
lib=$2
[ -r "$table" ] && [ -r "$lib" ] || { echo "usage: $0 TABLE LIBRARY" >&2; exit 2; }
nm -DC --defined-only "$lib" | awk -v table="$table" -v lib="$lib" '
  function kindof(name,   k) {
    for (k = 1; k <= 5; k++)
      if (index(name, K[k]) == 1 && substr(name, length(K[k]) + 1) ~ /^[0-9]+$/) return K[k]
    return ""
  }
  BEGIN {
    split("Sigma Prod Min Max UnionFn", K, " ")
    while ((getline line < table) > 0) {
      if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
      n = split(line, f, " ")
      if (f[1] == "type" && n == 4) wantType[f[2] " " f[3]] = f[4]
      else if (f[1] == "params" && n == 4) wantParams[f[2] " " f[3]] = f[4]
      else if (f[1] == "total" && n == 3) wantTotal[f[2]] = f[3]
      else { print table ": unreadable line: " line; bad = 1 }
    }
    close(table)
  }
  {
    # "ADDR T KX_STAGE::Min153052168(KX_IntegerSetIter&, int, double)"
    s = $0
    sub(/^[0-9a-fA-F]+ [A-Za-z] /, "", s)
    if (s !~ /^KX_[A-Za-z0-9_]+::[A-Za-z]+[0-9]+\(.*\)$/) next
    cls = s; sub(/::.*/, "", cls)
    name = s; sub(/^[^:]*::/, "", name); sub(/\(.*/, "", name)
    kind = kindof(name)
    if (kind == "" || seen[s]++) next
    params = s; sub(/^[^(]*\(/, "", params); sub(/\)$/, "", params)
    np = split(params, p, ", ")
    its = ""; rest = ""
    for (k = 1; k <= np; k++) {
      if (rest == "" && p[k] == "KX_IntegerSetIter&") its = its "I"
      else if (rest == "" && p[k] == "KX_StringSetIter&") its = its "S"
      else rest = rest (rest == "" ? "" : ",") p[k]
    }
    if (its == "") its = "-"
    want = (kind == "Prod") ? "int" : (kind == "Min" || kind == "Max") ? "int,double" : ""
    if (rest != want) {
      print lib ": " s ": parameters after the iterators are (" rest "), not (" want ")"; bad = 1
    }
    gotType[cls " " kind]++
    gotParams[kind " " its]++
    gotTotal[kind]++
    if (!((kind " " its) in wantParams)) unlisted[kind " " its] = unlisted[kind " " its] " " cls "::" name
  }
  function compare(what, got, want,   key) {
    for (key in want)
      if (got[key] + 0 != want[key]) { print lib ": " what " " key ": " got[key] + 0 " exported, " want[key] " expected"; bad = 1 }
    for (key in got)
      if (!(key in want)) { print lib ": " what " " key ": " got[key] " exported, none expected"; bad = 1 }
  }
  END {
    compare("type", gotType, wantType)
    compare("params", gotParams, wantParams)
    compare("total", gotTotal, wantTotal)
    for (key in unlisted) print lib ": params " key ":" unlisted[key]
    exit bad
  }'
