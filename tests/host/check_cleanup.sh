#!/usr/bin/env bash
# The scenario runner leaves no process behind: after a run that ends by itself, and after a run
# stopped from outside with SIGTERM, neither the dev server nor the host it started is alive.
#
#   check_cleanup.sh BUILD_DIR FIXTURE_LIBRARY SCENARIO_DIR
set -uo pipefail
build=$1 library=$2 scenarios=$3
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/devserver/run_scenario.sh
out=$(mktemp "${TMPDIR:-/tmp}/hall-cleanup-test.XXXXXX")
runner=""
trap '[[ -n $runner ]] && kill -KILL "$runner" 2>/dev/null; rm -f "$out"' EXIT

pids() { sed -n 's/^run   | \(dev server\|host\) (pid \([0-9]*\)).*/\2/p' "$out"; }
fail() { echo "check_cleanup: $*"; cat "$out"; exit 1; }
none_alive() {
    local pid
    for pid in $(pids); do
        kill -0 "$pid" 2>/dev/null && return 1
    done
    return 0
}

# 1. A run that ends by itself.
timeout -k 5 60 "$run" "$build" "$scenarios/main_road.txt" --library "$library" >"$out" 2>&1
rc=$?
[[ $rc -eq 77 ]] && { echo "check_cleanup: skipped (the runner cannot host this build)"; exit 77; }
[[ $rc -eq 0 ]] || fail "the run ended with status $rc"
[[ $(pids | wc -l) -eq 2 ]] || fail "the run did not name both of its processes"
none_alive || fail "a process outlived its run"
grep -q "scene 2 entered (FixtureHall)" "$out" || fail "the scenario did not reach its second scene"

# 2. A run stopped with SIGTERM while the host is mid-scenario.
"$run" "$build" "$scenarios/sleeps.txt" --library "$library" >"$out" 2>&1 &
runner=$!
for _ in $(seq 1 100); do
    grep -q "step 2: sleep" "$out" && break
    sleep 0.1
done
grep -q "step 2: sleep" "$out" || fail "the long run did not reach its sleep"
kill -TERM "$runner"
for _ in $(seq 1 50); do
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$runner" 2>/dev/null && fail "the runner did not end on SIGTERM"
wait "$runner"
runner=""
none_alive || fail "a process outlived the stopped run"
echo "check_cleanup: both runs ended with no process left"
