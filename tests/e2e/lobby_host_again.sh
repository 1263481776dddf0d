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

run() {  # NAME SCRIPT
  timeout 120 "$vorn" --headless --hash --content "$dir/content" --data-dir "$dir/$1-data" --script "$2" \
    >"$dir/$1.out" 2>&1
}
servers() { grep -c "Server initialized and ready" "$dir/host.out" 2>/dev/null; }
await_server() {  # COUNT
  for _ in $(seq 1200); do
    [ "$(servers)" -ge "$1" ] && return 0
    grep -q "Could not initialize server" "$dir/host.out" 2>/dev/null && break
    sleep 0.05
  done
  fail "the host's server did not start (time $1)"
}
started=$(date +%s)
run host "$host_script" & host_pid=$!; pids="$host_pid"
await_server 1
run join "$join_script" & join_pid=$!; pids="$pids $join_pid"
await_server 2
run second "$second_script" & second_pid=$!; pids="$pids $second_pid"
status=""
for pid in $host_pid $join_pid $second_pid; do
  code=0; wait "$pid" || code=$?; status="$status $code"
done
pids=""
elapsed=$(( $(date +%s) - started ))
[ "$status" = " 0 0 0" ] || fail "exit status of host, joiner, second joiner:$status"

grep -q "Could not initialize server" "$dir/host.out" && fail "a server start failed"
[ "$(grep -c "Player connected from 127.0.0.1:" "$dir/host.out")" -eq 2 ] || fail "not two players connected"
grep -q "Closed the connection from" "$dir/host.out" && fail "a player was turned away"
for f in join second; do
  grep -q "^Connected to server" "$dir/$f.out" || fail "$f did not connect"
  grep -q "^screen: DefaultBattleGUI" "$dir/$f.out" || fail "$f never fought"
done
# The host's output up to its second server start is the first game's.
split=$(grep -n "Server initialized and ready" "$dir/host.out" | sed -n 2p | cut -d: -f1)
head -n "$split" "$dir/host.out" >"$dir/host-first.out"
tail -n +"$split" "$dir/host.out" >"$dir/host-second.out"
grep -q "^screen: DefaultBattleGUI" "$dir/host-second.out" || fail "the host never fought its second game"
grep -q "^screen: DefaultConnectionLostScreen" "$dir/host-first.out" || fail "the host did not lose the joiner"

# Every frame both devices of a game hashed has one hash.
hashes() { grep '^state hash at network frame' "$1" | sed 's/^state hash at network frame \([0-9]*\): /\1 /' | sort -k1,1; }
check() {  # HOST_PART JOINER
  local common differ
  common=$(join <(hashes "$dir/$1.out") <(hashes "$dir/$2.out") | wc -l)
  differ=$(join <(hashes "$dir/$1.out") <(hashes "$dir/$2.out") | awk '$2 != $3' | wc -l)
  [ "$common" -ge 3 ] || fail "only $common frames hashed by $1 and $2"
  [ "$differ" -eq 0 ] || fail "the state hash of $1 and $2 differs on $differ of $common frames"
}
check host-first join
check host-second second
echo "the host played two games in $elapsed s; the state hashes of each agree"
