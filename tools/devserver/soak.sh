#!/usr/bin/env bash
# The soak: the host plays many hands in a row at the tables against the dev server's bots, and after
# every hand the coins the player's seat shows must equal the coins the dev server holds for him.
#
#   soak.sh BUILD_DIR HANDS [--table bullfight] [--keep-log FILE]
#
# A host scenario of HANDS hands is written (the player gets ready each hand; the server answers the
# stages for him quickly, "answerMs"), run with the host stepping frames back to back (--fast) against a
# dev server at the tests' pace. The check reads the transcript: the dev server's "after the hand user U
# holds N coins" lines for the player and the scene's "own coins on screen N" lines of each ready phase
# must agree, hand by hand.
# A table kind is one function below that writes its hands; other tables join by adding theirs.
#
# Exit status: 0 when every hand was played and the coins agreed after each, 1 otherwise (with the
# first difference), 77 when the build cannot be hosted (thread-sanitized), 2 for bad arguments.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: soak.sh BUILD_DIR HANDS [--table bullfight] [--keep-log FILE]}
hands=${2:?usage: soak.sh BUILD_DIR HANDS [--table bullfight] [--keep-log FILE]}
shift 2
table=bullfight
keepLog=""
while (($#)); do
    case $1 in
        --table) table=${2:?}; shift 2 ;;
        --keep-log) keepLog=${2:?}; shift 2 ;;
        *) echo "soak: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $hands =~ ^[1-9][0-9]*$ ]] || { echo "soak: HANDS must be a positive number" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/hall-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The bullfight table: the hall's start-up pop-ups taken, quick start into the snatch-the-banker
# room that fits the coins (the experts' room, no upper bound), then per hand: ready, the result
# played and settled, the ready phase with the own coins it shows.
bullfight_hands() {
    cat <<'EOF'
wait-scene 2 60s
tap btnNewGiveOk 20s
tap btnSevenOk 10s
wait-node m_CanClick 10s
tap m_CanClick 10s
wait-event 111 10s
tap btnActivityClose 10s
tap m_pMenuItemQuickStart 10s
wait-scene 100 30s
wait-log tableInfo.tablestatus() 1 20s
EOF
    local k
    for ((k = 1; k <= hands; ++k)); do
        cat <<EOF
tap m_pReadyItem 30s
wait-log GameLayer::update actions.actionType 1 60s
wait-log own coins on screen 60s
EOF
        # The host's resident memory after the tenth hand, every hundredth and the last.
        if ((k == 10 || k % 100 == 0 || k == hands)); then echo "memory"; fi
    done
}

case $table in
    bullfight) bullfight_hands > "$work/soak.txt" ;;
    *) echo "soak: unknown table $table" >&2; exit 2 ;;
esac
# The dev server writes its log once a second: the last hands' lines are in before the run ends.
echo "sleep 2s" >> "$work/soak.txt"
# The bots keep their coins high enough for any number of hands; the player's answers come from the
# server 150 ms after each stage opens.
echo '{"seed": 7, "pace": 0.01, "answerMs": 150, "userCoins": 5000000}' > "$work/server.json"

seconds=$((60 + hands * 3))
start=$(date +%s)
"$root/tools/devserver/run_scenario.sh" "$build" "$work/soak.txt" --server-scenario "$work/server.json" \
    --max-seconds "$seconds" --quiet-dumps --fast --verbose > "$work/transcript.txt" 2>&1
rc=$?
elapsed=$(( $(date +%s) - start ))
[[ -n $keepLog ]] && cp "$work/transcript.txt" "$keepLog"
if ((rc == 77)); then
    echo "soak: skipped (this build cannot be hosted)"
    exit 77
fi

# The player's user id: the one the dev server logged in.
user=$(sed -n 's/^srv *| game -> user \([0-9]*\): 100 .*/\1/p' "$work/transcript.txt" | head -1)
sed -n "s/^srv *| game: after the hand user $user holds \([-0-9]*\) coins.*/\1/p" "$work/transcript.txt" > "$work/server.coins"
sed -n 's/^lib *| ### own coins on screen \([-0-9]*\)$/\1/p' "$work/transcript.txt" > "$work/screen.coins"
played=$(grep -c '^srv *| table [0-9/]*: hand [0-9]* settled' "$work/transcript.txt" || true)
serverHands=$(wc -l < "$work/server.coins")
screenHands=$(wc -l < "$work/screen.coins")

status=0
if ((rc != 0)); then
    echo "soak: the host stopped: $(grep -m1 'FAILED step' "$work/transcript.txt" | sed 's/^host | [0-9.]* s: //')"
    status=1
fi
# The hands asked for are compared (the table may play on during the last seconds of the run).
first=$(paste -d' ' <(head -n "$hands" "$work/server.coins") <(head -n "$hands" "$work/screen.coins") |
    awk '$1 != $2 {print NR": server " $1 ", screen " $2; exit}')
if [[ -n $first ]]; then
    echo "soak: coins differ after hand $first"
    status=1
fi
if ((serverHands < hands || screenHands < hands)); then
    echo "soak: $hands hands asked, the server settled $serverHands and the screen drew $screenHands"
    status=1
fi
memory=$(sed -n 's/^host | [0-9.]* s: resident memory \([-0-9]*\) kB, .*/\1/p' "$work/transcript.txt")
heap=$(sed -n 's/^host | [0-9.]* s: resident memory .* C heap in use \([-0-9]*\) kB$/\1/p' "$work/transcript.txt")
if [[ -n $memory ]]; then
    echo "soak: after hand 10, each hundredth and the last: resident memory of the host, kB:" \
        "$(paste -sd' ' <<< "$memory"); C heap in use (the library's and the VM's native), kB:" \
        "$(paste -sd' ' <<< "$heap")"
fi
echo "soak: $table, $hands hands played ($played settled at the table) in ${elapsed}s; coins on screen equal" \
    "the server's after each: $([[ $status == 0 ]] && echo yes || echo no); after hand $hands:" \
    "$(sed -n "${hands}p" "$work/screen.coins" 2>/dev/null)"
exit "$status"
