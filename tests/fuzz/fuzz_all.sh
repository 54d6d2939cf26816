#!/bin/sh
# make fuzz: every fuzz target of the fuzz build for SECONDS each, PARALLEL
# of them at a time; then the executions and findings of each.
#   fuzz_all.sh FUZZ_BUILD SECONDS PARALLEL
set -eu
build=${1:?usage: fuzz_all.sh FUZZ_BUILD SECONDS PARALLEL}
seconds=${2:?seconds}
parallel=${3:?parallel}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
logs="$build/fuzz-logs"
mkdir -p "$logs"

names=$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
[ -n "$names" ] || { echo "no fuzz targets in $build/bin" >&2; exit 2; }
echo "fuzzing $(echo $names | wc -w) targets for $seconds s each, $parallel at a time (logs in $logs)"
for name in $names; do echo "$name"; done |
  xargs -P "$parallel" -I{} sh -c \
    "sh '$here/fuzz_target.sh' '$build/bin/fuzz_{}' '$here/corpus/{}' '$build/work-long/{}' '$seconds' \
       >'$logs/{}.log' 2>&1 || true"

failed=0
printf '%-14s %12s  %s\n' target executions result
for name in $names; do
  log="$logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  findings=$(ls "$build/work-long/$name/findings" 2>/dev/null | wc -l)
  result="no finding"
  if [ "$findings" -ne 0 ] || [ -z "$runs" ]; then
    result="FINDING: see $log and $build/work-long/$name/findings/"
    failed=1
  fi
  printf '%-14s %12s  %s\n' "$name" "${runs:-?}" "$result"
done
exit $failed
