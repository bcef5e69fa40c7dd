#!/usr/bin/env bash
# The demo: the host program runs the main road against a dev server of its own, and prints what
# happens (the host's transcript, then the dev server's log), ending with how far the road got.
#
#   demo.sh BUILD_DIR [--verbose]
#
# Called by `./hall demo` after the build; --verbose shows every library log record, not only those
# that say what happened. Every process it starts ends with it.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: demo.sh BUILD_DIR [--verbose]}
shift
extra=()
for a in "$@"; do
    case $a in
        --verbose) extra+=(--verbose) ;;
        *) echo "demo: unknown option $a" >&2; exit 2 ;;
    esac
done

log=$(mktemp "${TMPDIR:-/tmp}/hall-demo.XXXXXX")
trap 'rm -f "$log"' EXIT
# Each screen's dump and picture, with an index page, kept after the run.
screens=$(cd "$build" && pwd)/demo/screens
rm -rf "$screens"
"$root/tools/devserver/run_scenario.sh" "$build" "$root/host/scenarios/demo.txt" \
    --server-scenario "$root/host/scenarios/demo.json" --max-seconds 120 --screens "$screens" "${extra[@]}" | tee "$log"
rc=${PIPESTATUS[0]}

echo
echo "demo  | scenes reached: $(sed -n 's/^== .*: scene \(-\{0,1\}[0-9]*\) entered (\(.*\))$/\1 (\2)/p' "$log" | paste -sd' ' -)"
# What the player did, as the dev server received it (the scenario's wait-srv steps).
seen() {
    local lines
    # The table games' commands by what the player did.
    lines=$(sed -n 's/^host | [0-9.]* s: the dev server logged: \(.*\)$/demo  |   \1/p' "$log" |
        sed -e 's/game 1201$/game 1201 (ready)/' -e 's/game 1202$/game 1202 (snatch answer)/' \
            -e 's/game 1204$/game 1204 (multiple)/' -e 's/game 1205$/game 1205 (cards shown)/' \
            -e 's/game 1223$/game 1223 (a bet)/')
    [[ -n $lines ]] && { echo "demo  | what the dev server received of the player's road:"; echo "$lines"; }
}
missing=$(sed -n 's/^lib  | screen \([A-Za-z_0-9]*\) is not there yet.*/\1/p' "$log" | sort -u | paste -sd' ' -)
case $rc in
    0) echo "demo  | the main road ran to its end: the start scene, the platform and server log-ins, the hall with"
       echo "demo  | its start-up gifts (seven-day gift, consecutive log-in reward); a bullfight hand (ready, no"
       echo "demo  | snatch, multiple 1, a bull shown); a hundred-player round (bets on tian and di, then the banker"
       echo "demo  | queue's coin offer bought); an athletics hand (coins brought, a discard at the player's turn);"
       echo "demo  | back to the hall after each table"
       seen
       [[ -n $missing ]] && echo "demo  | screens not built yet (shown as bare scenes): $missing" ;;
    1) echo "demo  | the main road stopped at: $(grep -m1 'FAILED step' "$log" | sed 's/^host | [0-9.]* s: //')"
       seen
       [[ -n $missing ]] && echo "demo  | screens not built yet (shown as bare scenes): $missing" ;;
    3) echo "demo  | the library cannot be started yet: $(grep -m1 'lacks a native' "$log" | sed 's/^host | //')"
       echo "demo  | (the renderer-start native and the application arrive with the hall start-up)" ;;
    *) echo "demo  | the run ended with status $rc" ;;
esac
exit "$rc"
