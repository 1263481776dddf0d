#!/bin/sh
# Runs `vorn --headless --script` in a folder of its own and checks its exit status, that its output holds the
# expected lines in order, and that the files named "file:NAME" were written there (a script's shots).
# usage: vorn_script.sh VORN CONTENT SCRIPT STATUS LINE...
vorn=$1 content=$2 script=$3 status=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/output
(cd "$work" && "$vorn" --headless --content "$content" --data-dir "$work/data" --script "$script") >"$out" 2>&1
got=$?
cat "$out"
if [ "$got" -ne "$status" ]; then
    echo "exit status $got, expected $status"
    exit 1
fi
for line in "$@"; do
    case $line in
        file:*)
            if [ ! -s "$work/${line#file:}" ]; then
                echo "not written: ${line#file:}"
                exit 1
            fi
            continue ;;
    esac
    found=$(grep -n -F -- "$line" "$out" | head -n 1 | cut -d: -f1)
    if [ -z "$found" ]; then
        echo "missing: $line"
        exit 1
    fi
    sed -i "1,${found}d" "$out"
done
