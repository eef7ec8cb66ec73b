#!/bin/sh
# Every C-linkage symbol a model library defines must be one of the four
# exports of a type: NAMEFactory, NAMEPropertyInfo, _CompatibilityNAME,
# _JacDataNAME, with the four present for each NAME. One pass over the
# symbol list: the types are collected first, then each symbol is looked up.
status=0
for lib in "$@"; do
  nm -D --defined-only "$lib" | awk -v lib="$lib" '
    { s = $3 }
    s ~ /^_Z/ || s ~ /^(_init|_fini|_edata|_end|__bss_start)$/ || s ~ /^__odr_asan[.]/ { next }
    { syms[s] = 1; if (s ~ /^_Compatibility/) types[substr(s, 15)] = 1 }
    END {
      bad = 0
      for (s in syms) {
        ok = 0
        t = s; if (sub(/^_Compatibility/, "", t) && (t in types)) ok = 1
        t = s; if (sub(/^_JacData/, "", t) && (t in types)) ok = 1
        t = s; if (sub(/Factory$/, "", t) && (t in types)) ok = 1
        t = s; if (sub(/PropertyInfo$/, "", t) && (t in types)) ok = 1
        if (!ok) { print lib ": unexpected C-linkage export " s; bad = 1 }
      }
      for (t in types)
        for (k = 1; k <= 3; k++) {
          s = (k == 1 ? t "Factory" : k == 2 ? t "PropertyInfo" : "_JacData" t)
          if (!(s in syms)) { print lib ": type " t " lacks " s; bad = 1 }
        }
      exit bad
    }' || status=1
done
exit $status
