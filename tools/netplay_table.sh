#!/usr/bin/env bash
# Plays N two-process network games between netplay_peer processes, each game in a private network namespace of
# its own, under a chosen loss and round trip, and prints a table: games, in sync, desync, lost (the connection),
# stalled (the peer's deadline passed), left (a peer went back to the main menu with the connection not lost: the
# game was ended on purpose), frames/s (the host's, averaged) and time (seconds per game, averaged).
# Loss drops that share of the datagrams in each direction (nftables, on the host's port); a round trip above 0
# puts tests/netplay/udp_relay.py between the two, holding each datagram back half of it (plus or minus the jitter).
# Exits 0 when every game ended in sync.
#   netplay_table.sh --peer PATH [--games N] [--loss PERCENT] [--rtt MS] [--jitter MS] [--frames F] [--pace P]
#                    [--round S] [--jobs J] [--keep DIR] [--relay-log] [--min-fps R]
# --pace P runs both peers at P loop passes a second (the game's pace is 60); without it they run as fast as they
# can. --round S plays matches of one round of S seconds, so that they end and the after-battle screen is played
# through within the frames. --keep DIR keeps each game's output there; --relay-log puts the relay between them
# even with no round trip and keeps its per-second datagram counts. --min-fps R also fails the run when the host's
# average frames/s is below R.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
peer="" games=10 loss=0 rtt=0 jitter=0 frames=3000 pace="" round="" jobs=1 keep="" relay_log=0 min_fps=0
while [ $# -gt 0 ]; do
  case "$1" in
    --peer) peer="$2"; shift 2 ;;
    --games) games="$2"; shift 2 ;;
    --loss) loss="$2"; shift 2 ;;
    --rtt) rtt="$2"; shift 2 ;;
    --jitter) jitter="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --pace) pace="$2"; shift 2 ;;
    --round) round="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --relay-log) relay_log=1; shift ;;
    --min-fps) min_fps="$2"; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 64 ;;
  esac
done
[ -x "$peer" ] || { echo "netplay_table.sh: --peer PATH_TO_NETPLAY_PEER is needed" >&2; exit 64; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One game, inside its own namespace: writes "result frames/s seconds" to $1/result.
play_one() {
  local dir="$1"
  mkdir -p "$dir"
  unshare --net -- /usr/bin/env DIR="$dir" PEER="$peer" LOSS="$loss" RTT="$rtt" JITTER="$jitter" FRAMES="$frames" \
    PACE="$pace" ROUND="$round" RELAY="$here/tests/netplay/udp_relay.py" RELAY_LOG="$relay_log" bash -c '
    set -uo pipefail
    ip link set lo up
    if [ "$LOSS" != 0 ]; then
      nft add table inet vornloss
      nft add chain inet vornloss output "{ type filter hook output priority 0; }"
      nft add rule inet vornloss output udp sport 7777 numgen random mod 100 "<" "$LOSS" drop
      nft add rule inet vornloss output udp dport 7777 numgen random mod 100 "<" "$LOSS" drop
    fi
    opts=(); [ -n "$PACE" ] && opts+=("--pace=$PACE")
    [ -n "$ROUND" ] && opts+=("--round=$ROUND")
    join_port=7777 relay_pid=""
    if [ "$RTT" != 0 ] || [ "$RELAY_LOG" = 1 ]; then
      log=(); [ "$RELAY_LOG" = 1 ] && log=(--log "$DIR/relay.log")
      python3 "$RELAY" 7778 7777 --delay "$(awk "BEGIN{print $RTT/2}")" --jitter "$JITTER" "${log[@]}" 2>"$DIR/relay.err" &
      relay_pid=$!
      join_port=7778
    fi
    start=$(date +%s%N)
    "$PEER" host 7777 "$FRAMES" "${opts[@]}" >"$DIR/host.out" 2>"$DIR/host.err" &
    host_pid=$!
    for _ in $(seq 200); do grep -q "hosting on" "$DIR/host.err" 2>/dev/null && break; sleep 0.05; done
    "$PEER" join "$join_port" "$FRAMES" "${opts[@]}" >"$DIR/join.out" 2>"$DIR/join.err" &
    join_pid=$!
    hs=0 js=0
    wait $host_pid || hs=$?
    wait $join_pid || js=$?
    [ -n "$relay_pid" ] && kill $relay_pid 2>/dev/null
    seconds=$(awk "BEGIN{printf \"%.1f\", ($(date +%s%N) - $start) / 1e9}")
    fps=$(grep -ho "frames/s [0-9.]*" "$DIR/host.err" | grep -o "[0-9.]*$" || echo 0)
    if grep -q "Synchronization Lost!" "$DIR/host.err" "$DIR/join.err"; then result=desync
    elif [ $hs -eq 0 ] && [ $js -eq 0 ]; then
      if cmp -s "$DIR/host.out" "$DIR/join.out" && [ "$(wc -l <"$DIR/host.out")" -ge "$FRAMES" ]; then result=sync
      else result=desync; fi
    elif [ $hs -eq 3 ] || [ $js -eq 3 ]; then result=stalled
    elif [ $hs -eq 4 ] || [ $js -eq 4 ]; then result=left
    else result=lost; fi
    echo "$result ${fps:-0} $seconds $hs $js" >"$DIR/result"
  '
}

running=0
for game in $(seq "$games"); do
  play_one "$work/$game" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

sync=0 desync=0 lost=0 stalled=0 left=0 fps_sum=0 fps_n=0 time_sum=0
for game in $(seq "$games"); do
  read -r result fps seconds hs js <"$work/$game/result" || result=lost
  case "$result" in
    sync) sync=$((sync + 1)) ;;
    desync) desync=$((desync + 1)) ;;
    stalled) stalled=$((stalled + 1)) ;;
    left) left=$((left + 1)) ;;
    *) lost=$((lost + 1)) ;;
  esac
  [ "$result" != sync ] && echo "game $game: $result (host $hs, joiner $js)" >&2
  if [ "${fps:-0}" != 0 ]; then fps_sum=$(awk "BEGIN{print $fps_sum + $fps}"); fps_n=$((fps_n + 1)); fi
  time_sum=$(awk "BEGIN{print $time_sum + ${seconds:-0}}")
done
[ -n "$keep" ] && { mkdir -p "$keep"; cp -r "$work"/. "$keep"/; }
fps_avg=$(awk "BEGIN{printf \"%.1f\", $fps_n ? $fps_sum / $fps_n : 0}")
time_avg=$(awk "BEGIN{printf \"%.1f\", $time_sum / $games}")
printf "| loss %% | rtt ms | pace | games | in sync | desync | lost | stalled | left | frames/s | time s |\n"
printf "|---|---|---|---|---|---|---|---|---|---|---|\n"
printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n" "$loss" "$rtt" "${pace:-free}" "$games" "$sync" \
  "$desync" "$lost" "$stalled" "$left" "$fps_avg" "$time_avg"
[ "$sync" -eq "$games" ] || exit 1
awk "BEGIN{exit !($fps_avg >= $min_fps)}" || { echo "frames/s $fps_avg is below $min_fps" >&2; exit 1; }
