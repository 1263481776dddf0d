#!/usr/bin/env bash
# Runs the headless game (the configured opponent: the rule-based one as shipped) twice with one seed and compares
# the final state hashes the two processes print.
# usage: same_hash_twice.sh VORN CONTENT DATA_DIR
set -uo pipefail
vorn=$1 content=$2 data=$3
run() {
  # Exit 0 (the game ended) and 1 (the step bound) both finish a run; anything else is a failure.
  "$vorn" --headless --seed 2 --max-steps 10000 --hash --content "$content" --data-dir "$data" >"$1" 2>&1
  local status=$?
  if [ "$status" -gt 1 ]; then echo "vorn exited with $status"; cat "$1"; exit 1; fi
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run "$out/first"
run "$out/second"
# Every hash printed on the way (each 1000 steps) and the final one agree; the seed's game lasts over 3000 steps.
first=$(grep 'state hash' "$out/first")
second=$(grep 'state hash' "$out/second")
echo "first:  $first"
echo "second: $second"
[ -n "$first" ] && [ "$first" = "$second" ] && [ "$(grep -c '^state hash' "$out/first")" -ge 3 ] &&
  [ "$(grep -c '^final state hash' "$out/first")" -eq 1 ]
