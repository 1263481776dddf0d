#!/usr/bin/env bash
# Two `vorn --headless --script` processes meet through the lobby menus on 127.0.0.1: the host's script hosts, the
# joiner's types the address and joins; both fight, and every state hash both print must match. The joiner quits
# after 1,200 fight steps; the host must reach the connection-lost screen and go back to the main menu. Each
# process has its own data folder and both play a copy of the content whose port is a free one. Both must exit 0
# within 60 s. Meant to run inside in_private_netns.sh.
#   lobby_two_processes.sh VORN CONTENT HOST_SCRIPT JOIN_SCRIPT
set -uo pipefail
vorn=$1 content=$2 host_script=$3 join_script=$4
dir=$(mktemp -d)
host_pid="" join_pid=""
trap 'kill $host_pid $join_pid 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$1"; for f in host join; do echo "--- $f"; tail -n 15 "$dir/$f.out"; done; exit 1; }

source "$(dirname "$0")/lobby_content.sh"
copy_lobby_content "$content" "$dir"

run() {  # NAME SCRIPT
  timeout 60 "$vorn" --headless --hash --content "$dir/content" --data-dir "$dir/$1-data" --script "$2" \
    >"$dir/$1.out" 2>&1
}
started=$(date +%s)
run host "$host_script" & host_pid=$!
# The joiner starts once the host's server is up.
for _ in $(seq 400); do
  grep -q "Server initialized and ready" "$dir/host.out" 2>/dev/null && break
  sleep 0.05
done
grep -q "Server initialized and ready" "$dir/host.out" || fail "the host's server did not start"
run join "$join_script" & join_pid=$!
host_status=0 join_status=0
wait "$host_pid" || host_status=$?
wait "$join_pid" || join_status=$?
host_pid="" join_pid=""
elapsed=$(( $(date +%s) - started ))
[ "$host_status" -eq 0 ] && [ "$join_status" -eq 0 ] || fail "exit status: host $host_status, joiner $join_status"
[ "$elapsed" -le 60 ] || fail "the run took $elapsed s"

# Host is player 1, the joiner player 2, and both went through the lobby into the fight.
grep -q "Player connected from 127.0.0.1:" "$dir/host.out" || fail "no player connected to the host"
grep -q "^Connected to server" "$dir/join.out" || fail "the joiner did not connect"
for f in host join; do
  for screen in DefaultNetworkScreen DefaultCharacterSelectionScreen DefaultLoadingBattleScreen DefaultBattleGUI; do
    grep -q "^screen: $screen" "$dir/$f.out" || fail "$f never showed $screen"
  done
done
grep -q "^screen: DefaultHostGameScreen" "$dir/host.out" || fail "the host never showed the host screen"
grep -q "^screen: DefaultJoinGameScreen" "$dir/join.out" || fail "the joiner never showed the join screen"
# The host leaves the connection-lost screen for the main menu.
after_lost=$(sed -n '/^screen: DefaultConnectionLostScreen/,$p' "$dir/host.out")
grep -q "^screen: DefaultMainMenuScreen" <<<"$after_lost" || fail "the host did not go from connection lost to the main menu"

# Every frame both hashed has one hash.
hashes() { grep '^state hash at network frame' "$dir/$1.out" | sed 's/^state hash at network frame \([0-9]*\): /\1 /' | sort -k1,1; }
common=$(join <(hashes host) <(hashes join) | wc -l)
differ=$(join <(hashes host) <(hashes join) | awk '$2 != $3' | wc -l)
[ "$common" -ge 10 ] || fail "only $common frames hashed by both"
[ "$differ" -eq 0 ] || fail "the state hash differs on $differ of $common frames"
echo "both processes met in the lobby and fought in $elapsed s; $common state hashes agree"
