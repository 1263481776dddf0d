#!/usr/bin/env bash
# One host plays two games in one run through the lobby menus on 127.0.0.1, each against a joining process of its
# own. The first joiner quits in the fight; the host goes through the connection-lost screen back to the lobby,
# hosts again and the second joiner plays with it. No server start may fail and no player be turned away. Every
# process must exit 0 within 120 s, and the state hashes of each game must agree. Meant to run inside
# in_private_netns.sh.
#   lobby_host_again.sh VORN CONTENT HOST_SCRIPT JOIN_SCRIPT SECOND_JOIN_SCRIPT
set -uo pipefail
vorn=$1 content=$2 host_script=$3 join_script=$4 second_script=$5
dir=$(mktemp -d)
pids=""
trap 'kill $pids 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$1"; for f in host join second; do echo "--- $f"; tail -n 15 "$dir/$f.out" 2>/dev/null; done; exit 1; }

source "$(dirname "$0")/lobby_content.sh"
copy_lobby_content "$content" "$dir"

started=$(date +%s)
run_host_and_two_joiners 120 "$host_script" "$join_script" "$second_script"
elapsed=$(( $(date +%s) - started ))

grep -q "Could not initialize server" "$dir/host.out" && fail "a server start failed"
[ "$(grep -c "Player connected from 127.0.0.1:" "$dir/host.out")" -eq 2 ] || fail "not two players connected"
grep -q "Closed the connection from" "$dir/host.out" && fail "a player was turned away"
for f in join second; do
  grep -q "^Connected to server" "$dir/$f.out" || fail "$f did not connect"
  grep -q "^screen: DefaultBattleGUI" "$dir/$f.out" || fail "$f never fought"
done
split_host_output
grep -q "^screen: DefaultBattleGUI" "$dir/host-second.out" || fail "the host never fought its second game"
grep -q "^screen: DefaultConnectionLostScreen" "$dir/host-first.out" || fail "the host did not lose the joiner"

check_hashes host-first join
check_hashes host-second second
echo "the host played two games in $elapsed s; the state hashes of each agree"
