# The parallel jobs of a build, read alike by every script that builds
# (./inspect, ./check, tools/build_*.sh, tools/format.sh): KX_JOBS when set,
# a whole number from 1 to 999, else as many as the machine has cores.
# Sourced: sets $jobs, or ends the script with the reason and status 2.
case ${KX_JOBS-} in
  '') jobs=$(nproc 2>/dev/null || echo 2) ;;
  [1-9] | [1-9][0-9] | [1-9][0-9][0-9]) jobs=$KX_JOBS ;;
  *)
    shown=$(printf %.40s "$KX_JOBS")
    [ "$shown" = "$KX_JOBS" ] || shown="$shown..."
    echo "KX_JOBS takes a whole number of parallel jobs from 1 to 999, not \"$shown\"" >&2
    exit 2
    ;;
esac
