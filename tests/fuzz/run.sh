#!/bin/sh
# Runs every fuzz target for a while:  run.sh BUILD SECONDS [check]
#
# Each target whose seeds are in tests/fuzz/corpus/<target>/ runs over all of
# them first (an input that breaks a property fails the run at once), then on
# new inputs for SECONDS. A new input that reaches new code is kept in
# BUILD/fuzz-corpus/<target>/, which later runs read again; with "check" it
# goes to a scratch folder that is emptied first, so every check starts from
# the seeds alone. An input that breaks a property is saved in
# BUILD/fuzz-artifacts/; copy it into the seeds once the fault is mended.
#
# Each input has 5 seconds (a procedure whose work grows faster than its
# input runs past that on the amplified inputs) and 2.5 GB.
set -u
build=$1
seconds=$2
mode=${3:-}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
status=0
for seedFolder in "$seeds"/*/; do
    name=$(basename "$seedFolder")
    fuzzer=$build/tests/fuzz/$name
    if [ ! -f "$fuzzer" ] || [ ! -x "$fuzzer" ]; then
        echo "$name: no fuzz target built in $build" >&2
        status=1
        continue
    fi
    found=$build/fuzz-corpus/$name
    [ "$mode" = check ] && found=$build/fuzz-check-corpus/$name && rm -rf "$found"
    mkdir -p "$found"
    log=$build/fuzz-logs/$name.log
    if "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2560 -max_len=4096 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" "$found" "$seedFolder" >"$log" 2>&1; then
        summary=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 inputs in \2 s/p' "$log")
        echo "$name: $summary, every property held ($(ls "$seedFolder" | wc -l) seeds)"
    else
        echo "$name: FAILED; the end of $log:" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit $status
