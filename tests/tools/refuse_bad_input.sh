#!/usr/bin/env bash
# Each tool, given a bad argument, ends at once with status 2 and a message that names the bad value
# and what is allowed, before it builds, installs or starts anything.
#
#   refuse_bad_input.sh SOURCE_DIR BUILD_DIR
#
# The table below holds one case a line: the message's pattern (an extended regular expression), then
# the command line, split at " | ". Words in the command line: @ROOT the source folder, @BUILD the
# build folder, @TMP a scratch folder of this run, @JAVA the Java program (HALL_JAVA), @HOSTCP the host
# program's class path.
set -uo pipefail
root=$1 build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/hall-refuse.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
printf '{"pase": 0.2}\n' >"$tmp/misspelt.json"

cases=$(cat <<'TABLE'
the fuzz time must be a positive number of seconds, not abc   | @ROOT/hall fuzz msg_fuzz abc
no fuzz target named nosuch \(one of: .*msg_fuzz.*\)          | @ROOT/hall fuzz nosuch
fuzz needs a target: one of .*zip_fuzz                         | @ROOT/hall fuzz
unknown argument x of fuzz                                    | @ROOT/hall fuzz msg_fuzz 5 x
the soak's hands must be a positive number, not 20x           | @ROOT/hall soak 20x
--table needs a table: one of bullfight, athletics, hundred    | @ROOT/hall soak --table
no soak table named tables \(one of: bullfight, athletics, hundred\) | @ROOT/hall soak --table tables
-j needs a number of jobs                                      | @ROOT/hall -j
-j needs a positive number, not 0                              | @ROOT/hall -j 0 test
--preset needs a test preset: one of default, asan, tsan       | @ROOT/hall test --preset
unknown preset nosuch \(a test preset is one of: default, asan, tsan.*\) | @ROOT/hall test --preset nosuch
unknown option --verbos of demo \(it takes --verbose\)        | @ROOT/hall demo --verbos
unknown option 9 of bench                                      | @ROOT/hall bench 9
unknown command tset \(one of: test, demo, bench, soak, fuzz, help\) | @ROOT/hall tset
--max-seconds needs a positive number of seconds, not abc       | @ROOT/tools/devserver/run_scenario.sh @BUILD @ROOT/host/scenarios/demo.txt --max-seconds abc
no build folder @TMP/nosuch                                       | @ROOT/tools/devserver/run_scenario.sh @TMP/nosuch @ROOT/host/scenarios/demo.txt
the host scenario @TMP/nosuch.txt: no such file                   | @ROOT/tools/devserver/run_scenario.sh @BUILD @TMP/nosuch.txt
--server-scenario needs a file                                    | @ROOT/tools/devserver/run_scenario.sh @BUILD @ROOT/host/scenarios/demo.txt --server-scenario
unknown option --fats                                             | @ROOT/tools/devserver/run_scenario.sh @BUILD @ROOT/host/scenarios/demo.txt --fats
HANDS must be a positive number, not ten                          | @ROOT/tools/devserver/soak.sh @BUILD ten
no table tables \(one of: athletics bullfight hundred\)         | @ROOT/tools/devserver/soak.sh @BUILD 5 --table tables
unknown option --verbos                                           | @ROOT/tools/devserver/demo.sh @BUILD --verbos
unknown key "pase"                                                | @BUILD/tools/devserver/hall_devserver --scenario @TMP/misspelt.json
--max-seconds needs a positive number of seconds, not abc          | @JAVA -cp @HOSTCP com.tolmira.hall.HostMain --library x --max-seconds abc
--screens needs a value                                           | @JAVA -cp @HOSTCP com.tolmira.hall.HostMain --library x --screens
unknown argument --fats                                           | @JAVA -cp @HOSTCP com.tolmira.hall.HostMain --library x --fats
TABLE
)

failed=0
while IFS= read -r row; do
    [[ -z $row ]] && continue
    pattern=$(sed 's/[[:space:]]*|.*$//' <<<"$row")
    pattern=${pattern//@TMP/$tmp}
    command=$(sed 's/^[^|]*|[[:space:]]*//' <<<"$row")
    command=${command//@ROOT/$root}
    command=${command//@BUILD/$build}
    command=${command//@TMP/$tmp}
    command=${command//@JAVA/${HALL_JAVA:-java}}
    command=${command//@HOSTCP/$build/host/hall_host.jar:$build/host/tolmira_engine.jar:$build/host/tolmira_platform.jar}
    read -r -a words <<<"$command"
    # A refusal comes at once: nothing is built or started first.
    out=$(timeout 20 "${words[@]}" </dev/null 2>&1)
    rc=$?
    if [[ $rc -ne 2 ]] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL: $command"
        echo "  status $rc (expected 2); output:"
        sed 's/^/    /' <<<"$out"
        echo "  expected a line matching: $pattern"
        failed=1
    fi
done <<<"$cases"
((failed)) || echo "every bad command line was refused with status 2 and its message"
exit "$failed"
