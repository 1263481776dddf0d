#!/bin/sh
# Runs `vorn --headless --script` and checks its exit status and that its output holds the expected lines, in order.
# usage: vorn_script.sh VORN CONTENT SCRIPT STATUS LINE...
vorn=$1 content=$2 script=$3 status=$4
shift 4
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$vorn" --headless --content "$content" --data-dir "$(dirname "$out")/vorn-script-data" --script "$script" >"$out" 2>&1
got=$?
cat "$out"
if [ "$got" -ne "$status" ]; then
    echo "exit status $got, expected $status"
    exit 1
fi
for line in "$@"; do
    found=$(grep -n -F -- "$line" "$out" | head -n 1 | cut -d: -f1)
    if [ -z "$found" ]; then
        echo "missing: $line"
        exit 1
    fi
    sed -i "1,${found}d" "$out"
done
