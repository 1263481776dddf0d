#!/usr/bin/env bash
# Plays one network game between two netplay_peer processes on 127.0.0.1 and checks that both printed the same
# inputs, positions and state hash for every frame, with no lost synchronization. With "kill", the joining side is
# killed with SIGKILL after 600 frames instead (in the fight: the battle loads until about frame 210), and the host
# must reach the connection-lost screen within 2 s. With "desync", the joining side moves player 1 by 1.0 at frame 300: a
# "Synchronization Lost!" at a frame of 300 or later must be logged, and both sides must reach the connection-lost
# screen. With "loading", the joining side kills itself after frame 190, while the battle still loads and just
# before it starts: the host must reach the connection-lost screen all the same. With "rematch", a match is one
# round of 8 s, so it ends at about frame 1,360 (some 600 frames later for each drawn round that the match adds): the
# host's choice on the after-battle screen must arrive in the same frame on both sides and the same battle must be
# fought again, still in lock step. Meant to run inside
# in_private_netns.sh.
#   two_peers.sh PATH_TO_NETPLAY_PEER [FRAMES] [kill|desync|loading|rematch]
set -euo pipefail
peer="$1"
frames="${2:-1200}"
mode="${3:-}"
port=7777
dir="$(mktemp -d)"
trap 'kill $host_pid $join_pid 2>/dev/null || true; rm -rf "$dir"' EXIT
host_pid="" join_pid=""

opts=()
[ "$mode" = rematch ] && opts+=(--round=8)
"$peer" host "$port" "$frames" "${opts[@]}" >"$dir/host.out" 2>"$dir/host.err" &
host_pid=$!
for _ in $(seq 100); do
  grep -q "hosting on" "$dir/host.err" 2>/dev/null && break
  sleep 0.05
done
desync_at="" vanish_at=""
[ "$mode" = desync ] && desync_at=300
[ "$mode" = loading ] && vanish_at=190
VORN_DESYNC_AT="$desync_at" VORN_VANISH_AT="$vanish_at" "$peer" join "$port" "$frames" "${opts[@]}" >"$dir/join.out" 2>"$dir/join.err" &
join_pid=$!

if [ "$mode" = kill ]; then
  for _ in $(seq 600); do
    [ "$(wc -l <"$dir/host.out")" -ge 600 ] && break
    sleep 0.05
  done
  kill -KILL "$join_pid"
  killed_at=$(date +%s%N)
  status=0
  wait "$host_pid" || status=$?
  elapsed_ms=$(( ($(date +%s%N) - killed_at) / 1000000 ))
  host_pid="" join_pid=""
  if [ "$status" -ne 2 ] || [ "$elapsed_ms" -gt 2000 ] || ! grep -q "connection-lost screen shown" "$dir/host.err"; then
    echo "the host ended with $status after $elapsed_ms ms"; tail -n 12 "$dir/host.err"; exit 1
  fi
  echo "the host reached the connection-lost screen $elapsed_ms ms after the kill"
  exit 0
fi

if [ "$mode" = loading ]; then
  status=0
  wait "$host_pid" || status=$?
  host_pid="" join_pid=""
  if [ "$status" -ne 2 ] || ! grep -q "connection-lost screen shown" "$dir/host.err"; then
    echo "the host ended with $status"; tail -n 12 "$dir/host.err"; exit 1
  fi
  echo "a peer lost while the battle loads: the host reached the connection-lost screen"
  exit 0
fi

if [ "$mode" = desync ]; then
  host_status=0 join_status=0
  wait "$host_pid" || host_status=$?
  wait "$join_pid" || join_status=$?
  host_pid="" join_pid=""
  if [ "$host_status" -ne 2 ] || [ "$join_status" -ne 2 ] ||
     ! grep -q "connection-lost screen shown" "$dir/host.err" || ! grep -q "connection-lost screen shown" "$dir/join.err"; then
    echo "the peers ended with $host_status and $join_status"; tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
  fi
  lost=$(grep -ho $'Synchronization Lost!\tFrame = [0-9]*' "$dir/host.err" "$dir/join.err" | head -1 | grep -o '[0-9]*$' || true)
  if [ -z "$lost" ] || [ "$lost" -lt 300 ]; then
    echo "no lost synchronization at frame 300 or later (${lost:-none})"; tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
  fi
  echo "synchronization lost at frame $lost; both sides reached the connection-lost screen"
  exit 0
fi

status=0
wait "$host_pid" || status=$?
wait "$join_pid" || status=$?
host_pid="" join_pid=""
if [ "$status" -ne 0 ]; then
  echo "a peer failed ($status)"; tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
fi
if grep -q "Synchronization Lost!" "$dir/host.err" "$dir/join.err"; then
  echo "Synchronization Lost!"; exit 1
fi
# Every line must agree: frame, inputs, positions and the state hash of the whole match.
lines=$(wc -l <"$dir/host.out")
if [ "$lines" -lt "$frames" ] || ! cmp -s "$dir/host.out" "$dir/join.out"; then
  echo "the peers' logs differ or are short ($lines lines)"
  diff "$dir/host.out" "$dir/join.out" | head -5; exit 1
fi
if [ "$mode" = rematch ]; then
  # The first match's choice; a rematch that ends in time makes another.
  chosen=$(grep -ho "after-battle option 0 arrived at frame [0-9]*" "$dir/host.err" | head -1 | grep -o "[0-9]*$" || true)
  if [ -z "$chosen" ] || ! grep -q "after-battle option 0 arrived at frame $chosen$" "$dir/join.err"; then
    echo "the host's rematch did not arrive on both sides in one frame"; tail -n 5 "$dir/host.err" "$dir/join.err"; exit 1
  fi
  # Both fighters stand again after the choice: column 3 holds player 1's position, "-" while there is no fight.
  fought=$(awk -F'\t' -v after="$chosen" '$1 > after && $3 != "-"' "$dir/host.out" | wc -l)
  if [ "$fought" -eq 0 ]; then
    echo "no fight after the rematch chosen at frame $chosen"; exit 1
  fi
  echo "the rematch chosen at frame $chosen was fought for $fought frames"
fi
echo "$lines frames of identical inputs, positions and state hashes"
