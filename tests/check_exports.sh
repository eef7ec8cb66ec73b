#!/bin/sh
# Every C-linkage symbol a model library defines must be one of the four
# exports of a type: NAMEFactory, NAMEPropertyInfo, _CompatibilityNAME,
# _JacDataNAME, with the four present for each NAME.
status=0
for lib in "$@"; do
  syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^_Z' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | grep -v -E '^__odr_asan[.]')
  types=$(echo "$syms" | sed -n 's/^_Compatibility//p')
  for s in $syms; do
    ok=no
    for t in $types; do
      case "$s" in
        "${t}Factory"|"${t}PropertyInfo"|"_Compatibility${t}"|"_JacData${t}") ok=yes ;;
      esac
    done
    if [ $ok = no ]; then echo "$lib: unexpected C-linkage export $s"; status=1; fi
  done
  for t in $types; do
    for s in "${t}Factory" "${t}PropertyInfo" "_JacData${t}"; do
      echo "$syms" | grep -qx "$s" || { echo "$lib: type $t lacks $s"; status=1; }
    done
  done
done
exit $status
