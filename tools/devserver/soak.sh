#!/usr/bin/env bash
# The soak: the host plays many hands in a row at the tables against the dev server's bots, and after
# every hand the coins the player's seat shows must equal the coins the dev server holds for him.
#
#   soak.sh BUILD_DIR HANDS [--table bullfight|athletics|hundred] [--keep-log FILE]
#
# A host scenario of HANDS hands is written, run with the host stepping frames back to back (--fast)
# against a dev server at a quick pace. At the bullfight table the player gets ready each hand and the
# server answers the stages for him quickly ("answerMs"); the check reads the dev server's "after the
# hand user U holds N coins" lines for the player and the scene's "own coins on screen N" lines of each
# ready phase. At the athletics table the player brings coins once and the server acts for him when his
# turn runs out ("turnMs"; the scene re-buys when his take-in runs low); the check reads the dev
# server's "user U wins|loses X and has N coins at the table" lines and the scene's "hand over, own
# take-in N" lines. At the hundred-player table the player bets on one area each round (a round is a
# hand here); the check reads the dev server's "after the hand user U holds N coins" lines and the
# scene's "betting opens, own coins N" lines of the next round's window (what the scene holds once
# the round is settled and the record has come). They must agree, hand by hand.
# A table kind is a function that writes its hands, its server scenario and its two readers below;
# other tables join by adding theirs.
#
# Exit status: 0 when every hand was played and the coins agreed after each, 1 otherwise (with the
# first difference), 77 when the build cannot be hosted (thread-sanitized), 2 for bad arguments.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
usage="usage: soak.sh BUILD_DIR HANDS [--table bullfight|athletics|hundred] [--keep-log FILE]"
refuse() {
    echo "soak: $*" >&2
    echo "$usage" >&2
    exit 2
}
(($# >= 2)) || refuse "a build folder and a number of hands are needed"
build=$1
hands=$2
shift 2
table=bullfight
keepLog=""
while (($#)); do
    case $1 in
        --table) [[ -n ${2-} ]] || refuse "--table needs a table: bullfight, athletics or hundred"; table=$2; shift 2 ;;
        --keep-log) [[ -n ${2-} ]] || refuse "--keep-log needs a file"; keepLog=$2; shift 2 ;;
        *) refuse "unknown option $1" ;;
    esac
done
[[ -d $build ]] || refuse "no build folder $build"
[[ $hands =~ ^[1-9][0-9]*$ ]] || refuse "HANDS must be a positive number, not $hands"

work=$(mktemp -d "${TMPDIR:-/tmp}/hall-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The hall reached and its start-up pop-ups taken (newcomer, seven-day and consecutive-login gifts,
# the activity centre), where every table's hands begin.
hall_popups_taken() {
    cat <<'EOF'
wait-scene 2 60s
tap btnNewGiveOk 20s
tap btnSevenOk 10s
wait-node m_CanClick 10s
tap m_CanClick 10s
wait-event 111 10s
tap btnActivityClose 10s
EOF
}

# The bullfight table: the hall's start-up pop-ups taken, quick start into the snatch-the-banker
# room that fits the coins (the experts' room, no upper bound), then per hand: ready, the result
# played and settled, the ready phase with the own coins it shows.
bullfight_hands() {
    hall_popups_taken
    cat <<'EOF'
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
        # Every fifth hand completes the play-count task: its reward dialog covers the table until
        # the player takes it with its button.
        if ((k % 5 == 0)); then
            echo "wait-log TastFinish 30s"
            echo "tap m_pMenuItem12 30s"
        fi
        # The host's resident memory after the tenth hand, every hundredth and the last.
        if ((k == 10 || k % 100 == 0 || k == hands)); then echo "memory"; fi
    done
}

# The athletics table: the pop-ups taken, the athletics experts' room (no upper coin bound), the coins
# brought once through the buy-in dialog, then per hand: the result played and the table reset.
athletics_hands() {
    hall_popups_taken
    cat <<'EOF'
sleep 1s
tap m_pMenuItemGameLobby 10s
sleep 1.5s
tap PlayTypeItem[4] 10s
sleep 1.5s
wait-screen text="Athletics: experts" 10s
tap m_pMenuItemScene[2] 10s
wait-scene 102 30s
wait-log JJ_NotifyPlayerEnter 20s
tap takeCoinButton 10s
sleep 0.5s
tap takeCoin 10s
EOF
    local k
    for ((k = 1; k <= hands; ++k)); do
        echo "wait-log hand over, own take-in 60s"
        if ((k == 10 || k % 100 == 0 || k == hands)); then echo "memory"; fi
    done
}

# The hundred-player table: the pop-ups taken, the open hall (its smallest chip is 100), then per
# round: the betting window, a bet on the first area with the first chip, its answer. One more
# window after the last round shows what it settled.
hundred_hands() {
    hall_popups_taken
    cat <<'EOF'
sleep 1s
tap m_pMenuItemGameLobby 10s
sleep 1.5s
tap PlayTypeItem[3] 10s
sleep 1.5s
wait-screen text="Hundred: open hall" 10s
tap m_pMenuItemScene[1] 10s
wait-scene 101 30s
EOF
    local k
    for ((k = 1; k <= hands; ++k)); do
        cat <<EOF
wait-log betting opens, own coins 60s
tap m_pMenuItemTian 10s
wait-log onBetBack source = 20s
EOF
        if ((k == 10 || k % 100 == 0 || k == hands)); then echo "memory"; fi
    done
    echo "wait-log betting opens, own coins 60s"
}

# Each table's coins after every hand, from the transcript on standard input: the dev server's for the
# player (user id $1), and the screen's.
bullfight_server_coins() {
    sed -n "s/^srv *| game: after the hand user $1 holds \([-0-9]*\) coins.*/\1/p"
}
bullfight_screen_coins() {
    sed -n 's/^lib *| ### own coins on screen \([-0-9]*\)$/\1/p'
}
athletics_server_coins() {
    sed -n "s/^srv *| table [0-9/]*: user $1 \(wins\|loses\) [-0-9]* and has \([-0-9]*\) coins at the table.*/\2/p"
}
athletics_screen_coins() {
    sed -n 's/^lib *| hand over, own take-in \([-0-9]*\)$/\1/p'
}

# At the hundred-player table the first window shows the coins before any round: it is skipped.
hundred_server_coins() { bullfight_server_coins "$1"; }
hundred_screen_coins() {
    sed -n 's/^lib *| betting opens, own coins \([-0-9]*\)$/\1/p' | tail -n +2
}

case $table in
    bullfight)
        bullfight_hands > "$work/soak.txt"
        # The bots keep their coins high enough for any number of hands; the player's answers come
        # from the server 150 ms after each stage opens.
        echo '{"seed": 7, "pace": 0.01, "answerMs": 150, "userCoins": 5000000, "taskHands": 5}' > "$work/server.json"
        perHand=3
        ;;
    athletics)
        athletics_hands > "$work/soak.txt"
        # The table's pauses at a tenth of their length still outlast the client's animations in
        # fast frames; the player's turn runs out after 300 ms.
        echo '{"seed": 7, "pace": 0.1, "clientPace": 0.15, "turnMs": 300, "userCoins": 5000000}' > "$work/server.json"
        perHand=6
        ;;
    hundred)
        hundred_hands > "$work/soak.txt"
        # Short rounds: the client's result runs out in fast frames well within them; four bots bet.
        echo '{"seed": 7, "pace": 0.1, "userCoins": 5000000, "hundred": {"startMs": 300, "betMs": 1200, "dealMs": 500, "resultMs": 2000, "bots": 4}}' > "$work/server.json"
        perHand=6
        ;;
    *) refuse "no table $table (one of: $(declare -F | sed -n 's/^declare -f \(.*\)_hands$/\1/p' | paste -sd' ' -))" ;;
esac
# The dev server writes its log once a second: the last hands' lines are in before the run ends.
echo "sleep 2s" >> "$work/soak.txt"

seconds=$((60 + hands * perHand))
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
${table}_server_coins "$user" < "$work/transcript.txt" > "$work/server.coins"
${table}_screen_coins < "$work/transcript.txt" > "$work/screen.coins"
played=$(grep -c '^srv *| \(table [0-9/]*: hand\|hundred [0-9/]*: round\) [0-9]* settled' "$work/transcript.txt" || true)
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
