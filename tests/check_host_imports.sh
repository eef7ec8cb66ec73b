#!/bin/sh
# A model library may import only what the platform provides (the runtime,
# the base library, the system library, the standard runtime): no strong
# undefined symbol of the stand-in host's own namespaces (kvt::). A weak
# reference, which a host may leave unresolved, is allowed.
status=0
for lib in "$@"; do
  imports=$(nm -D --undefined-only "$lib") || { echo "$lib: cannot read its dynamic symbols"; status=1; continue; }
  found=$(echo "$imports" | awk '$1 == "U" { print $2 }' | c++filt | grep 'kvt::')
  if [ -n "$found" ]; then
    echo "$lib imports from the stand-in host:"
    echo "$found" | sed 's/^/  /'
    status=1
  fi
done
exit $status
