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

# What the run keeps in the build folder: each screen's dump and picture with an index page, the whole
# transcript and the dev server's log.
out=$(cd "$build" && pwd)/demo
rm -rf "$out"
mkdir -p "$out"
log=$out/transcript.txt
# The page shows the host's transcript; the dev server's log goes to its own file.
"$root/tools/devserver/run_scenario.sh" "$build" "$root/host/scenarios/demo.txt" \
    --server-scenario "$root/host/scenarios/demo.json" --max-seconds 120 --screens "$out/screens" --page \
    "${extra[@]}" | tee "$log" | grep -v '^srv   | '
rc=${PIPESTATUS[0]}
sed -n 's/^srv   | //p' "$log" >"$out/server.log"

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
# Each table's hand in one line: what the player held, what the screen showed and what the server
# settled, from the dev server's log (its deals in words, its ledger) and the screen lines the host said.
srv() { sed -n "s#^srv   | $1#\1#p" "$log" | head -1; }
shown() { sed -n "s/^host | [0-9.]* s: the screen shows: .*name=\"$1\".* text=\"\([^\"]*\)\".*/\1/p" "$log" | head -1; }
tables() {
    local user bull fee settled hundred bets won paid athl dealt brought lost ticket left acted
    user=$(srv 'game: user \([0-9]*\) is new.*')
    [[ -n $user ]] || return 0
    bull=$(srv "game: user $user charged [0-9]* coins for the fee of a hand at table \([0-9/]*\):.*")
    if [[ -n $bull ]]; then
        fee=$(srv "game: user $user charged \([0-9]*\) coins for the fee of a hand at table $bull:.*")
        settled=$(srv "game: after the hand user $user holds [0-9]* coins (\([-+0-9]*\))")
        echo "demo  | bullfight: held $(srv "table $bull: user $user is dealt \(.*\)"); shown $(shown m_scoreChange0)," \
            "the server settled $settled (fee $fee)"
    fi
    hundred=$(srv "game: user $user charged [0-9]* coins for a bet on area [0-9] at hundred table \([0-9/]*\):.*")
    if [[ -n $hundred ]]; then
        bets=$(sed -n "s#^srv   | game: user $user charged \([0-9]*\) coins for a bet on area \([1-4]\) at hundred table $hundred:.*#\1 on \2#p" "$log" |
            sed -e 's/ 1$/ tian/' -e 's/ 2$/ di/' -e 's/ 3$/ xuan/' -e 's/ 4$/ huang/' | paste -sd, - | sed 's/,/, /g')
        won=$(srv "hundred $hundred: round 1 settled, areas won \([01]*\),.*")
        paid=$(srv "game: user $user credited \([0-9]*\) coins for the result of round 1 at hundred table $hundred:.*")
        echo "demo  | hundred-player: bet $bets; the areas tian, di, xuan, huang won $won (1: beat the banker); shown" \
            "$(shown m_pSelfCoin), the server paid back ${paid:-0}"
    fi
    athl=$(srv "table \([0-9/]*\): user $user brings .*")
    if [[ -n $athl ]]; then
        brought=$(srv "table $athl: user $user brings \([0-9]*\) coins.*")
        dealt=$(srv "table $athl: user $user is dealt \(.*\)")
        acted=$(sed -n "s#^srv   | table $athl: user $user \(follows\|raises\|goes all in\|discards\|watches\)[, ].*#\1#p" "$log" | paste -sd, - | sed 's/,/, /g')
        lost=$(srv "table $athl: user $user \(wins [0-9]*\|loses [0-9]*\) and has .*")
        ticket=$(srv "game: user $user charged \([0-9]*\) coins for the ticket of a hand at table $athl:.*")
        left=$(srv "table $athl: user $user leaves with \([0-9]*\) coins")
        echo "demo  | athletics: brought $brought, held $dealt (three shown to all); $acted; $lost (ticket ${ticket:-0})," \
            "left with ${left:-?}"
    fi
}
missing=$(sed -n 's/^lib  | screen \([A-Za-z_0-9]*\) is not there yet.*/\1/p' "$log" | sort -u | paste -sd' ' -)
case $rc in
    0) echo "demo  | the main road ran to its end: the start scene, the platform and server log-ins, the hall with"
       echo "demo  | its start-up gifts (seven-day gift, consecutive log-in reward); a bullfight hand (ready, no"
       echo "demo  | snatch, multiple 1, a bull shown); a hundred-player round (bets on tian and di, then the banker"
       echo "demo  | queue's coin offer bought); an athletics hand (coins brought, a discard at the player's turn);"
       echo "demo  | back to the hall after each table"
       tables
       seen
       [[ -n $missing ]] && echo "demo  | screens not built yet (shown as bare scenes): $missing" ;;
    1) echo "demo  | the main road stopped at: $(grep -m1 'FAILED step' "$log" | sed 's/^host | [0-9.]* s: //')"
       seen
       [[ -n $missing ]] && echo "demo  | screens not built yet (shown as bare scenes): $missing" ;;
    3) echo "demo  | the library cannot be started yet: $(grep -m1 'lacks a native' "$log" | sed 's/^host | //')"
       echo "demo  | (the renderer-start native and the application arrive with the hall start-up)" ;;
    *) echo "demo  | the run ended with status $rc" ;;
esac
echo "demo  | a picture and a dump of each screen: $out/screens/index.html; the whole transcript:" \
    "$out/transcript.txt; the dev server's log: $out/server.log"
exit "$rc"
