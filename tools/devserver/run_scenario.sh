#!/usr/bin/env bash
# Runs the host program through one scenario against a dev server of its own, and cleans up.
#
#   run_scenario.sh BUILD_DIR HOST_SCENARIO [--server-scenario FILE] [--set KEY=VALUE]...
#                   [--max-seconds N] [--quiet-dumps] [--verbose] [--fast] [--library FILE]
#                   [--writable DIR] [--then HOST_SCENARIO]... [--screens DIR] [--page]
#
# The dev server listens on free loopback ports. The client's packaged configuration points its web
# services at 127.0.0.1:18080, so the host runs on a copy of resources/ whose configuration names the
# chosen web port (HALL_RESOURCE_ROOT), with a writable folder of its own (HALL_WRITABLE_PATH) and a
# copy of the platform SDK's default profile (--set changes its entries). --library runs another
# library than the build's host library, host/libhallhost.so (the host's own tests use a fixture);
# --verbose has the host show every library log record, --page has it write a transcript to be read
# as a page (see HostMain). --writable keeps the host's writable folder (the settings store, the
# downloaded resources) in DIR, created when missing and left in place, so that a later run starts
# from what this one kept. --then starts the host again on the next scenario once the one before
# passed, with the same dev server and writable folder: a restart of the application (what a scenario
# set before the restart, it can check after). The host reads the dev server's log as it grows (the
# step wait-srv). --screens has the host write each screen's dump and picture into DIR with an index
# page (DIR/index.html; one sub-folder per host run when --then adds more). The host's transcript
# goes to standard output, then the dev server's log. Every process started here is stopped on every way
# out (the end, an error, a signal), and the temporary folder is removed.
#
# Exit status: the host's (0 passed, 1 a step failed, 2 bad arguments, 3 the library lacks a native),
# 4 when the dev server did not come up, 77 when the build is sanitized and cannot be hosted.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
usage="usage: run_scenario.sh BUILD_DIR HOST_SCENARIO [--server-scenario FILE] [--set KEY=VALUE]... [--max-seconds N]
       [--quiet-dumps] [--verbose] [--fast] [--library FILE] [--writable DIR] [--then HOST_SCENARIO]...
       [--screens DIR] [--page]"
# Ends with status 2 for a bad argument, naming it, before anything is started.
refuse() {
    echo "run_scenario: $*" >&2
    echo "$usage" >&2
    exit 2
}
# OPTION VALUE WHAT: the option's value must be there.
need_value() { [[ $# -ge 2 && -n $2 ]] || refuse "$1 needs $3"; }
need_file() { [[ -f $2 ]] || refuse "$1 $2: no such file"; }

(($# >= 2)) || refuse "a build folder and a host scenario are needed"
build=$1
hostScenario=$2
shift 2
[[ -d $build ]] || refuse "no build folder $build"
build=$(cd "$build" && pwd)
need_file "the host scenario" "$hostScenario"

serverScenario=""
library=$build/host/libhallhost.so
maxSeconds=90
hostFlags=()
profileSets=()
writable=""
thenScenarios=()
screens=""
while (($#)); do
    case $1 in
        --server-scenario) need_value "$1" "${2-}" "a file"; need_file "$1" "$2"; serverScenario=$2; shift 2 ;;
        --set) need_value "$1" "${2-}" "KEY=VALUE"; [[ $2 == *=* ]] || refuse "--set needs KEY=VALUE, not $2"
               profileSets+=("$2"); shift 2 ;;
        --max-seconds) need_value "$1" "${2-}" "a positive number of seconds"
                       [[ $2 =~ ^[1-9][0-9]*$ ]] || refuse "--max-seconds needs a positive number of seconds, not $2"
                       maxSeconds=$2; shift 2 ;;
        --quiet-dumps) hostFlags+=(--quiet-dumps); shift ;;
        --verbose) hostFlags+=(--verbose); shift ;;
        --fast) hostFlags+=(--fast); shift ;;
        --page) hostFlags+=(--page); shift ;;
        --library) need_value "$1" "${2-}" "a file"; need_file "$1" "$2"; library=$2; shift 2 ;;
        --writable) need_value "$1" "${2-}" "a folder"; writable=$2; shift 2 ;;
        --screens) need_value "$1" "${2-}" "a folder"; screens=$2; shift 2 ;;
        --then) need_value "$1" "${2-}" "a host scenario"; need_file "$1" "$2"; thenScenarios+=("$2"); shift 2 ;;
        *) refuse "unknown option $1" ;;
    esac
done

devserver=$build/tools/devserver/hall_devserver
hostJar=$build/host/hall_host.jar
platformJar=$build/host/tolmira_platform.jar
engineJar=$build/host/tolmira_engine.jar
java=${HALL_JAVA:-java}
for f in "$devserver" "$library" "$hostJar" "$engineJar" "$platformJar"; do
    [[ -e $f ]] || refuse "missing $f (build it first: ./hall demo builds what this runs)"
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/hall-run.XXXXXX")
serverPid=""
hostPid=""
cleanup() {
    local pid
    for pid in "$hostPid" "$serverPid"; do
        [[ -n $pid ]] && kill -TERM "$pid" 2>/dev/null
    done
    for pid in "$hostPid" "$serverPid"; do
        [[ -n $pid ]] || continue
        # Give each a moment to end on its own, then make sure.
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    hostPid=""
    serverPid=""
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A sanitized library can only live in the Java VM with its runtime preloaded.
preload=""
sanitizerRuntime=$(ldd "$library" 2>/dev/null | awk '/lib(a|t)san\.so/ {print $3; exit}')
if [[ -n $sanitizerRuntime ]]; then
    if [[ $sanitizerRuntime == *tsan* ]]; then
        echo "run_scenario: skipped: the thread-sanitized library cannot be hosted in the Java VM"
        exit 77
    fi
    preload=$sanitizerRuntime
fi

# The signing key of the profile change, as the client's packaged key file holds it.
signKey=$(sed -n 's/.*"SIGNKEY_MODIFY"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$root/resources/signkeys.json")

# The dev server outlives every host run it serves.
serverArgs=(--game-port 0 --web-port 0 --res-dir "$root/resources"
    --max-seconds $((maxSeconds * (1 + ${#thenScenarios[@]}) + 30)))
[[ -n $serverScenario ]] && serverArgs+=(--scenario "$serverScenario")
# The dev server is not a JVM: no sanitizer preload for it (it is built sanitized and links its runtime).
HALL_SIGN_KEY=$signKey env -u HALL_QUIET_LOG "$devserver" "${serverArgs[@]}" >"$tmp/server.ports" 2>"$tmp/server.log" &
serverPid=$!

webPort=""
for _ in $(seq 1 100); do
    webPort=$(sed -n 's/^web-port \([0-9]\+\)$/\1/p' "$tmp/server.ports")
    [[ -n $webPort ]] && break
    kill -0 "$serverPid" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $webPort ]]; then
    echo "run_scenario: the dev server did not start:" >&2
    cat "$tmp/server.log" >&2
    exit 4
fi
gamePort=$(sed -n 's/^game-port \([0-9]\+\)$/\1/p' "$tmp/server.ports")
echo "run   | dev server (pid $serverPid) on 127.0.0.1: game port $gamePort, web port $webPort"

# The resources, with the web addresses moved to the chosen port.
[[ -n $writable ]] || writable=$tmp/writable
mkdir -p "$tmp/res" "$writable"
writable=$(cd "$writable" && pwd)
for entry in "$root"/resources/*; do
    [[ $(basename "$entry") == game_config.xml ]] && continue
    ln -s "$entry" "$tmp/res/$(basename "$entry")"
done
sed "s#http://127\.0\.0\.1:18080/#http://127.0.0.1:$webPort/#g" "$root/resources/game_config.xml" \
    >"$tmp/res/game_config.xml"

cp "$root/host/profiles/default.properties" "$tmp/profile.properties"
# Paid purchases are reported to this dev server, which credits them as a payment service would.
printf 'pay.notifyUrl=http://127.0.0.1:%s/pay/notify\n' "$webPort" >>"$tmp/profile.properties"
# A changed nickname or avatar comes back at the next log-in from this dev server's account service.
printf 'login.accountUrl=http://127.0.0.1:%s/account\n' "$webPort" >>"$tmp/profile.properties"
for kv in "${profileSets[@]}"; do
    printf '%s\n' "$kv" >>"$tmp/profile.properties"
done

hostEnv=(HALL_RESOURCE_ROOT="$tmp/res" HALL_WRITABLE_PATH="$writable/" HALL_QUIET_LOG=1)
if [[ -n $preload ]]; then
    # The VM handles its own segmentation faults; its memory is not the library's to account for.
    hostEnv+=(LD_PRELOAD="$preload" ASAN_OPTIONS="handle_segv=0:detect_leaks=0:abort_on_error=1")
fi
# timeout bounds the VM even if this script is killed outright (the dev server has --max-seconds).
rc=0
run=0
for scenario in "$hostScenario" "${thenScenarios[@]}"; do
    screenFlags=()
    if [[ -n $screens ]]; then
        ((++run))
        if ((${#thenScenarios[@]})); then
            screenFlags=(--screens "$screens/$run-$(basename "$scenario" .txt)")
        else
            screenFlags=(--screens "$screens")
        fi
    fi
    env "${hostEnv[@]}" timeout -k 5 $((maxSeconds + 20)) "$java" -Xss4m -cp "$hostJar:$engineJar:$platformJar" \
        com.tolmira.hall.HostMain --library "$library" --scenario "$scenario" --profile "$tmp/profile.properties" \
        --max-seconds "$maxSeconds" --server-log "$tmp/server.ports" "${hostFlags[@]}" "${screenFlags[@]}" &
    hostPid=$!
    echo "run   | host (pid $hostPid) started on $(basename "$scenario")"
    wait "$hostPid"
    rc=$?
    hostPid=""
    ((rc == 0)) || break
done

# The dev server logs requests and replies on its standard output, after its two port lines.
echo "run   | -- dev server log --"
grep -v -E '^(game|web)-port [0-9]+$' "$tmp/server.ports" | sed 's/^/srv   | /'
sed 's/^/srv   | /' "$tmp/server.log"
exit "$rc"
