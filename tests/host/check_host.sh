#!/usr/bin/env bash
# Runs the host program on a library and a scenario, then checks its exit status and that its
# transcript holds each pattern (extended regular expressions), in the order given.
#
#   check_host.sh JAVA CLASSPATH LIBRARY SCENARIO EXPECTED_STATUS [PATTERN]...
#
# HALL_HOST_FLAGS adds options to the host's command line (the tests that read the library's own log
# records pass --verbose).
set -uo pipefail
java=$1 classpath=$2 library=$3 scenario=$4 expected=$5
shift 5
out=$(mktemp "${TMPDIR:-/tmp}/hall-host-test.XXXXXX")
trap 'rm -f "$out"' EXIT
# The run is bounded twice: by the host's own --max-seconds and, should the VM hang, by timeout.
read -r -a flags <<<"${HALL_HOST_FLAGS:-}"
timeout -k 5 60 "$java" -cp "$classpath" com.tolmira.hall.HostMain --library "$library" --scenario "$scenario" \
    --max-seconds 30 "${flags[@]}" >"$out" 2>&1
rc=$?
cat "$out"
if [[ $rc -ne $expected ]]; then
    echo "check_host: the host ended with status $rc, expected $expected"
    exit 1
fi
from=1
for pattern in "$@"; do
    line=$(tail -n +"$from" "$out" | grep -n -m1 -E -- "$pattern" | cut -d: -f1)
    if [[ -z $line ]]; then
        echo "check_host: no line matching '$pattern' (from line $from on)"
        exit 1
    fi
    from=$((from + line))
done
echo "check_host: status $rc and every pattern found in order"
