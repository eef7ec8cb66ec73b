#!/bin/sh
# The stand-in host's library exports under its platform version node
# (KVTHOST_PLATFORM, host/kvthost.map) what the platform's parts, the
# runtime, system and base, define, and nothing of another part. The node is
# built from name patterns (KX..., RQValue, ...), so a class or function of
# the solver, the flowsheet, the routines or the package named like the
# platform's would be exported under it, and a model library could bind to
# it. Each symbol of the node must be defined in an object of the platform's
# parts, or be an entity that the platform's headers state and that other
# parts' objects emit where they use it (an inline function, a template's
# instance, a class's virtual table or type information: a weak definition
# whose class or function the platform's headers name).
# Usage: check_platform_exports.sh HOSTLIB PLATFORM_OBJECTS OTHER_OBJECTS HEADER_DIR...
#          (the objects as lists separated by ';', the headers' folders of
#          the platform's parts)
#        check_platform_exports.sh --self-test PLANTEDLIB PLATFORM_OBJECT OTHER_OBJECT HEADER_DIR
#          (the planted library of tests/imports/planted_exports_*.cpp: the
#          check refuses its exports of the other part and names them, and
#          passes those of the platform)
node=KVTHOST_PLATFORM
if [ "${1:-}" = --self-test ]; then
  out=$(sh "$0" "$2" "$3" "$4" "$5") && { echo "the check passed a library with planted exports:"; echo "$out"; exit 1; }
  status=0
  for name in "KX_PlantedSolverEntry()" "KX_PlantedSolverHelper::Inline() const"; do
    echo "$out" | grep -qF "  $name " || { echo "the check does not name the planted export $name"; status=1; }
  done
  for name in KX_PlantedPlatformEntry KX_PlantedPlatformHelper; do
    echo "$out" | grep -qF "$name" && { echo "the check names the platform's $name"; status=1; }
  done
  # Every object given as the platform's: nothing to refuse.
  sh "$0" "$2" "$3;$4" "" "$5" >/dev/null || { echo "the check refused a library whose exports all lie in the platform's objects"; status=1; }
  [ $status = 0 ] || echo "$out"
  exit $status
fi
[ $# -ge 4 ] || { echo "usage: check_platform_exports.sh HOSTLIB PLATFORM_OBJECTS OTHER_OBJECTS HEADER_DIR..."; exit 2; }
host=$1
platform_objects=$(echo "$2" | tr ';' ' ')
other_objects=$(echo "$3" | tr ';' ' ')
shift 3
headers=
for dir in "$@"; do headers="$headers $(ls "$dir"/*.h 2>/dev/null)"; done
[ -n "$headers" ] || { echo "no header of the platform in $*"; exit 2; }
exports=$(nm -D --defined-only "$host") || { echo "$host: cannot read its dynamic symbols"; exit 1; }
node_symbols=$(echo "$exports" | awk -v node="$node" '{ n = index($3, "@") } n && substr($3, n) ~ "^@@?" node "$" { print substr($3, 1, n - 1) }' | sort -u)
[ -n "$node_symbols" ] || { echo "$host: exports no symbol of the version node $node"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The platform's definitions, one name a line; the other parts' as "name type
# object", every definition of each.
echo "$node_symbols" >"$work/node"
: >"$work/platform"
[ -z "$platform_objects" ] || nm --defined-only $platform_objects 2>/dev/null | awk 'NF >= 3 { print $3 }' | sort -u >"$work/platform"
: >"$work/others"
for o in $other_objects; do nm --defined-only "$o" 2>/dev/null | awk -v o="$o" 'NF >= 3 { print $3, $2, o }' >>"$work/others"; done
# The node's symbols that no object of the platform defines.
outside=$(awk 'FILENAME == ARGV[1] { have[$0] = 1; next } $0 != "" && !($0 in have)' "$work/platform" "$work/node")
[ -z "$outside" ] && exit 0
status=0
faults=$(echo "$outside" | while read -r symbol; do
  where=$(awk -v s="$symbol" '$1 == s { print $2, $3 }' "$work/others")
  shown=$(echo "$symbol" | c++filt)
  if [ -z "$where" ]; then
    echo "  $shown ($symbol): defined in no object of the host's parts"
    continue
  fi
  # A strong definition is the other part's own entity.
  strong=$(echo "$where" | awk '$1 !~ /^[WwVvu]$/ { print $2; exit }')
  if [ -n "$strong" ]; then
    echo "  $shown ($symbol): defined in $strong"
    continue
  fi
  # A weak one is the platform's where its class or function is a name the
  # platform's headers state: the outermost name of the entity, without
  # what says which of its parts it is, its template arguments, its
  # parameters and the type a function template returns.
  outer=$(echo "$shown" | sed 's/^\(typeinfo name for \|typeinfo for \|vtable for \|VTT for \|construction vtable for \|guard variable for \|non-virtual thunk to \|virtual thunk to \|covariant return thunk to \)*//; s/(.*//; s/<.*//; s/.* //; s/::.*//')
  if [ -z "$outer" ] || ! grep -qw -- "$outer" $headers; then
    echo "  $shown ($symbol): emitted by $(echo "$where" | awk '{ print $2; exit }'), and no header of the platform states $outer"
  fi
done)
if [ -n "$faults" ]; then
  echo "$host exports under $node what the platform's parts do not define:"
  echo "$faults"
  status=1
fi
exit $status
