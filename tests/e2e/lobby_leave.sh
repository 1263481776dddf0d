#!/usr/bin/env bash
# A network match through the lobby menus, fought to its end on a copy of the content where the first hit decides
# it; on the after-battle screen both players choose Main menu. FIRST (host or join) names the device that finishes
# its fade first: the other one's frames last 40 ms each from that choice on, so the first closes the link while
# the slow one is still fading. Both must end on the main menu without a connection-lost screen, whichever
# finished first; then the host hosts again and a second joiner plays with it. Every process must exit 0 within
# 60 s, and the state hashes of each game must agree. Meant to run inside in_private_netns.sh.
#   lobby_leave.sh VORN CONTENT HOST_SCRIPT JOIN_SCRIPT SECOND_JOIN_SCRIPT FIRST
set -uo pipefail
vorn=$1 content=$2 host_script=$3 join_script=$4 second_script=$5 fast=$6
dir=$(mktemp -d)
pids=""
trap 'kill $pids 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$1"; for f in host join second; do echo "--- $f"; tail -n 15 "$dir/$f.out" 2>/dev/null; done; exit 1; }

source "$(dirname "$0")/lobby_content.sh"
copy_lobby_content "$content" "$dir"
one_hit_match "$dir"
case "$fast" in
  host) slow=join ;;
  join) slow=host ;;
  *) echo "FIRST is host or join"; exit 2 ;;
esac
cp "$host_script" "$dir/host.script"
cp "$join_script" "$dir/join.script"
sed -i '0,/^pace 0$/s//pace 40/' "$dir/$slow.script"
grep -q '^pace 40$' "$dir/$slow.script" || fail "the $slow script has no pace to set"

started=$(date +%s)
run_host_and_two_joiners 60 "$dir/host.script" "$dir/join.script" "$second_script"
elapsed=$(( $(date +%s) - started ))

split_host_output
# Both left the after-battle screen for the main menu, and neither saw the connection lost.
for f in host-first join; do
  sed -n '/^screen: DefaultVersusModeAfterBattleScreen/,$p' "$dir/$f.out" | grep -q "^screen: DefaultMainMenuScreen" ||
    fail "$f did not go from the after-battle screen to the main menu"
  grep -q "^screen: DefaultConnectionLostScreen" "$dir/$f.out" && fail "$f showed the connection-lost screen"
done
# The slow device heard the link close during its fade; the fast one closed it and heard nothing.
declare -A output=([host]="$dir/host-first.out" [join]="$dir/join.out")
declare -A drop=([host]="Clean up after player" [join]="Disconnected from server")
grep -q "${drop[$slow]}" "${output[$slow]}" || fail "the $slow device did not hear the $fast device leave first"
grep -q "${drop[$fast]}" "${output[$fast]}" && fail "the $fast device heard the other leave: it did not finish first"
# The host's second game.
grep -q "Could not initialize server" "$dir/host.out" && fail "a server start failed"
[ "$(grep -c "Player connected from 127.0.0.1:" "$dir/host.out")" -eq 2 ] || fail "not two players connected"
grep -q "^screen: DefaultBattleGUI" "$dir/host-second.out" || fail "the host never fought its second game"
check_hashes host-first join
check_hashes host-second second
echo "the $fast device left first; both reached the main menu and the host played again, in $elapsed s"
