#!/usr/bin/env bash
# Runs a command in a private network namespace of its own, where only the loopback interface exists (and is up):
# whatever the command sends cannot leave this machine. With --loss N, N % of the UDP packets are dropped at
# random. The command sees VORN_PRIVATE_NETNS=1.
#   in_private_netns.sh [--loss N] command args...
set -euo pipefail

loss=0
if [ "${1:-}" = "--loss" ]; then
  loss="$2"
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: in_private_netns.sh [--loss N] command args..." >&2; exit 2; }

exec unshare --net -- /usr/bin/env LOSS="$loss" VORN_PRIVATE_NETNS=1 bash -c '
  set -euo pipefail
  ip link set lo up
  if [ "$LOSS" != 0 ]; then
    nft add table inet vornloss
    nft add chain inet vornloss output "{ type filter hook output priority 0; }"
    nft add rule inet vornloss output meta l4proto udp numgen random mod 100 "<" "$LOSS" drop
  fi
  exec "$@"
' in_private_netns "$@"
