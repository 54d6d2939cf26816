#!/bin/sh
# Runs one fuzz target: first every input of its seed corpus, then new
# inputs for up to SECONDS (and at most RUNS of them, when given). New
# inputs that reach new code go to WORK/corpus, never into the checked-in
# seeds; an input that finds a fault is written to WORK/findings/ and fails
# the run. A finding becomes a regression input by copying it into the seeds.
#   fuzz_target.sh BINARY SEEDS WORK SECONDS [RUNS]
set -eu
binary=${1:?usage: fuzz_target.sh BINARY SEEDS WORK SECONDS [RUNS]}
seeds=${2:?seed corpus}
work=${3:?work folder}
seconds=${4:?seconds}
runs=${5:-}
[ -d "$seeds" ] || { echo "no seed corpus in $seeds" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work/corpus" "$work/findings"
cd "$work"
limit=""
[ -n "$runs" ] && limit="-runs=$runs"
# shellcheck disable=SC2086
exec "$binary" -max_total_time="$seconds" $limit -timeout=25 -rss_limit_mb=2048 -max_len=16384 \
     -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$seeds" </dev/null
