#!/usr/bin/env bash
# Plays one network game between two netplay_peer processes over the loopback Bluetooth package, each in a private
# network namespace of its own (its own 127.0.0.1, with only loopback up), joined only by the link's socket path.
# Checks that the joiner picked the host's device, both connected and agreed on the seed, and both printed the same
# inputs, positions and state hash for every frame. With "cut", the host closes the link at frame 100 and both must
# reach the lost connection.
#   bluetooth_peers.sh PATH_TO_NETPLAY_PEER [FRAMES] [cut]
set -euo pipefail
peer="$1"
frames="${2:-600}"
mode="${3:-}"
port=7777
dir="$(mktemp -d)"
trap 'kill $host_pid $join_pid 2>/dev/null || true; rm -rf "$dir"' EXIT
host_pid="" join_pid=""
export VORN_BLUETOOTH_LINK="$dir/host.link"
[ "$mode" = cut ] && export VORN_BLUETOOTH_CUT_AT=100

isolated() {
  unshare --net -- bash -c 'ip link set lo up && exec "$@"' isolated "$@"
}

isolated "$peer" bthost "$port" "$frames" >"$dir/host.out" 2>"$dir/host.err" &
host_pid=$!
for _ in $(seq 100); do
  grep -q "hosting on" "$dir/host.err" 2>/dev/null && break
  sleep 0.05
done
isolated "$peer" btjoin "$port" "$frames" >"$dir/join.out" 2>"$dir/join.err" &
join_pid=$!

host_status=0 join_status=0
wait "$host_pid" || host_status=$?
wait "$join_pid" || join_status=$?
host_pid="" join_pid=""

if [ "$mode" = cut ]; then
  if [ "$host_status" -ne 2 ] || [ "$join_status" -ne 2 ]; then
    echo "after the link closed: host $host_status, joiner $join_status (2 is the lost connection)"
    tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
  fi
  echo "both sides lost the connection after the link closed"
  exit 0
fi

if [ "$host_status" -ne 0 ] || [ "$join_status" -ne 0 ]; then
  echo "a peer failed (host $host_status, joiner $join_status)"; tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
fi
grep -q "Player connected from" "$dir/host.err" || { echo "the host saw no player"; exit 1; }
grep -q "Connected to server" "$dir/join.err" || { echo "the joiner did not connect"; exit 1; }
grep -q "seed agreed" "$dir/host.err" && grep -q "seed agreed" "$dir/join.err" || { echo "no seed agreed"; exit 1; }
if grep -q "Synchronization Lost!" "$dir/host.err" "$dir/join.err"; then
  echo "Synchronization Lost!"; exit 1
fi
# As in two_peers.sh: every line agrees, the state hash of the whole match included.
lines=$(wc -l <"$dir/host.out")
if [ "$lines" -lt "$frames" ] || ! cmp -s "$dir/host.out" "$dir/join.out"; then
  echo "the peers' logs differ or are short ($lines lines)"
  diff "$dir/host.out" "$dir/join.out" | head -5; exit 1
fi
echo "$lines frames of identical inputs, positions and state hashes over the Bluetooth link"
