#!/usr/bin/env bash
# Two `vorn --headless --script` processes try to meet through the lobby menus on 127.0.0.1 with different game
# data: the joiner's copy of the content gives Kira another moveBackSpeed. The host must refuse it, both must log
# "The other player runs different game data" and show the connection-lost screen, neither may reach character
# selection, and both must exit 0 within 60 s. Meant to run inside in_private_netns.sh.
#   lobby_different_data.sh VORN CONTENT HOST_SCRIPT JOIN_SCRIPT
set -uo pipefail
vorn=$1 content=$2 host_script=$3 join_script=$4
dir=$(mktemp -d)
host_pid="" join_pid=""
trap 'kill $host_pid $join_pid 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$1"; for f in host join; do echo "--- $f"; tail -n 15 "$dir/$f.out"; done; exit 1; }

source "$(dirname "$0")/lobby_content.sh"
copy_lobby_content "$content" "$dir"
mkdir "$dir/join"
cp -r "$dir/content" "$dir/join/content"
kira="$dir/join/content/characters/kira.json"
sed -i 's/"moveBackSpeed": 3.5/"moveBackSpeed": 3.6/' "$kira"
grep -q '"moveBackSpeed": 3.6' "$kira" || fail "Kira's moveBackSpeed not changed"

run() {  # NAME CONTENT SCRIPT
  timeout 60 "$vorn" --headless --content "$2" --data-dir "$dir/$1-data" --script "$3" >"$dir/$1.out" 2>&1
}
run host "$dir/content" "$host_script" & host_pid=$!
for _ in $(seq 400); do
  grep -q "Server initialized and ready" "$dir/host.out" 2>/dev/null && break
  sleep 0.05
done
grep -q "Server initialized and ready" "$dir/host.out" || fail "the host's server did not start"
run join "$dir/join/content" "$join_script" & join_pid=$!
host_status=0 join_status=0
wait "$host_pid" || host_status=$?
wait "$join_pid" || join_status=$?
host_pid="" join_pid=""
[ "$host_status" -eq 0 ] && [ "$join_status" -eq 0 ] || fail "exit status: host $host_status, joiner $join_status"

for f in host join; do
  grep -q "The other player runs different game data" "$dir/$f.out" || fail "$f did not say the data differs"
  grep -q "^screen: DefaultConnectionLostScreen" "$dir/$f.out" || fail "$f never showed the connection-lost screen"
  grep -q "^screen: DefaultCharacterSelectionScreen" "$dir/$f.out" && fail "$f went on to character selection"
done
grep -q "Player connected from" "$dir/host.out" && fail "the host let the player in"
echo "the host refused the joiner's different game data; both showed the connection-lost screen"
