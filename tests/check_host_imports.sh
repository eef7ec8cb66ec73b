#!/bin/sh
# A model library binds only to what the platform provides: of the stand-in
# host's library, the symbols of its platform version node (KVTHOST_PLATFORM,
# host/kvthost.map), and the standard runtime's. The host's library exports
# nothing else but the stand-in's own, under other nodes, for the programs
# that drive it (its namespace kvt::): a strong undefined symbol of the
# model library bound to one of those is refused. A weak reference, which a
# host may leave unresolved, is allowed.
# Usage: check_host_imports.sh HOSTLIB MODELLIB...
#        check_host_imports.sh --self-test HOSTLIB PLANTEDLIB LOOSEHOST STANDINONLY
#          (the check refuses the planted bindings of
#          tests/imports/planted_binding.cpp and names them, and not its
#          binding to the platform; and it refuses as the host a library
#          that exports an entry outside every version node, and one whose
#          only node is not the platform's, tests/imports/host_exports.cpp)
platform=KVTHOST_PLATFORM
if [ "${1:-}" = --self-test ]; then
  [ $# -eq 5 ] || { echo "usage: check_host_imports.sh --self-test HOSTLIB PLANTEDLIB LOOSEHOST STANDINONLY"; exit 2; }
  out=$(sh "$0" "$2" "$3") && { echo "the check passed a library with planted bindings:"; echo "$out"; exit 1; }
  status=0
  for name in "kvt::LiveAllocations()" "kvt::kDefaultComponentList"; do
    echo "$out" | grep -qF "  $name " || { echo "the check does not name the planted binding to $name"; status=1; }
  done
  echo "$out" | grep -q MyAllocate && { echo "the check names the binding to the platform's MyAllocate"; status=1; }
  [ $status = 0 ] || echo "$out"
  # host library;what the check must say of it
  while IFS=';' read -r host expect; do
    got=$(sh "$0" "$host" "$3") && { echo "the check passed $host as the host: $got"; status=1; continue; }
    echo "$got" | grep -qF -- "$expect" || { echo "the check of $host as the host does not say \"$expect\": $got"; status=1; }
  done <<CASES
$4;exports symbols outside its version nodes, such as:
$4;KX_UnversionedEntry()
$5;exports no symbol of the version node $platform
CASES
  exit $status
fi
host=$1
shift
[ -n "$host" ] && [ $# -gt 0 ] || { echo "usage: check_host_imports.sh HOSTLIB MODELLIB..."; exit 2; }
exports=$(nm -D --defined-only "$host") || { echo "$host: cannot read its dynamic symbols"; exit 1; }
# The host's version nodes: the platform's must be there, and every other
# one is the stand-in's own.
nodes=$(echo "$exports" | sed -n 's/.*@@*\([A-Za-z0-9_.]*\)$/\1/p' | sort -u)
echo "$nodes" | grep -qx "$platform" || { echo "$host: exports no symbol of the version node $platform"; exit 1; }
own=$(echo "$nodes" | grep -vx "$platform" | tr '\n' ' ')
# What it exports outside every node (beside the nodes' own names) no model
# library could be told from the platform's.
loose=$(echo "$exports" | awk '$2 != "A" && $3 !~ /@/ { print $3 }' | c++filt | head -5)
[ -z "$loose" ] || { echo "$host: exports symbols outside its version nodes, such as:"; echo "$loose"; exit 1; }
status=0
for lib in "$@"; do
  imports=$(nm -D --undefined-only "$lib") || { echo "$lib: cannot read its dynamic symbols"; status=1; continue; }
  # "node symbol" for each strong undefined symbol, its node "-" where it
  # has none, the symbol demangled.
  found=$(echo "$imports" | awk '$1 == "U" { n = index($2, "@"); print (n ? substr($2, n + 1) : "-"), (n ? substr($2, 1, n - 1) : $2) }' |
    c++filt | while read -r node name; do
      case " $own " in
        *" $node "*) echo "  $name (the stand-in's own, version node $node)" ;;
      esac
    done)
  if [ -n "$found" ]; then
    echo "$lib binds to what the platform does not provide:"
    echo "$found"
    status=1
  fi
done
exit $status
