# Sourced by the two-process lobby tests: copy_lobby_content CONTENT DIR copies the content into DIR/content with a
# free UDP port (left in $port) and the connection log on, which says who hosted and who joined. The runs' helpers
# below use $dir (the copy's folder, with each process's output in $dir/NAME.out) and the caller's `fail`.
copy_lobby_content() {
  port=""
  for candidate in $(shuf -i 20000-60000 -n 100); do
    if [ -z "$(ss -Hlun "sport = :$candidate")" ]; then port=$candidate; break; fi
  done
  [ -n "$port" ] || { echo "no free UDP port"; exit 1; }
  cp -r "$1" "$2/content"
  local config="$2/content/config.json"
  sed -i "s/\"networkOptions\": {/\"networkOptions\": {\"port\": $port, /" "$config"
  sed -i 's/"debugOptions": {/"debugOptions": {"connectionLog": true, /' "$config"
  grep -q "\"port\": $port" "$config" && grep -q '"connectionLog": true' "$config" || { echo "config not set"; exit 1; }
}

# one_hit_match DIR: the copy in DIR/content fights one round whose first hit decides it, both fighters starting
# within reach of each other, so that a network match ends on the same frame on both devices from the players'
# input alone. Both devices play this same copy.
one_hit_match() {
  local content="$1/content"
  sed -i 's/"roundOptions": {"totalRounds": 3,/"roundOptions": {"totalRounds": 1, "p1XPosition": -0.5, "p2XPosition": 0.5,/' \
    "$content/config.json"
  sed -i 's/"lifePoints": [0-9]*/"lifePoints": 1/' "$content"/characters/*.json
  grep -q '"totalRounds": 1, "p1XPosition": -0.5' "$content/config.json" &&
    [ "$(grep -l '"lifePoints": 1,' "$content"/characters/*.json | wc -l)" -eq "$(ls "$content"/characters/*.json | wc -l)" ] ||
    { echo "the one-hit match is not set"; exit 1; }
}

# run_lobby_script NAME SCRIPT SECONDS: one headless process on the copy, with a data folder of its own.
run_lobby_script() {
  timeout "$3" "$vorn" --headless --hash --content "$dir/content" --data-dir "$dir/$1-data" --script "$2" \
    >"$dir/$1.out" 2>&1
}

# await_server COUNT: until the host's output says its server has started COUNT times.
await_server() {
  for _ in $(seq 1200); do
    [ "$(grep -c "Server initialized and ready" "$dir/host.out" 2>/dev/null)" -ge "$1" ] && return 0
    grep -q "Could not initialize server" "$dir/host.out" 2>/dev/null && break
    sleep 0.05
  done
  fail "the host's server did not start (time $1)"
}

# run_host_and_two_joiners SECONDS HOST_SCRIPT JOIN_SCRIPT SECOND_JOIN_SCRIPT: the host, a joiner once its server
# is up and a second joiner once it is up again; each process must exit 0 within SECONDS. The caller's trap kills
# what is in $pids.
run_host_and_two_joiners() {
  local host_pid join_pid second_pid pid code status=""
  run_lobby_script host "$2" "$1" & host_pid=$!; pids="$host_pid"
  await_server 1
  run_lobby_script join "$3" "$1" & join_pid=$!; pids="$pids $join_pid"
  await_server 2
  run_lobby_script second "$4" "$1" & second_pid=$!; pids="$pids $second_pid"
  for pid in $host_pid $join_pid $second_pid; do
    code=0; wait "$pid" || code=$?; status="$status $code"
  done
  pids=""
  [ "$status" = " 0 0 0" ] || fail "exit status of host, joiner, second joiner:$status"
}

# split_host_output: the host's output up to its second server start is the first game's (host-first.out), the
# rest the second game's (host-second.out).
split_host_output() {
  local split
  split=$(grep -n "Server initialized and ready" "$dir/host.out" | sed -n 2p | cut -d: -f1)
  [ -n "$split" ] || fail "the host did not host twice"
  head -n "$split" "$dir/host.out" >"$dir/host-first.out"
  tail -n +"$split" "$dir/host.out" >"$dir/host-second.out"
}

# check_hashes HOST_PART JOINER: every frame both devices of a game hashed has one hash.
check_hashes() {
  local common differ
  common=$(join <(network_hashes "$dir/$1.out") <(network_hashes "$dir/$2.out") | wc -l)
  differ=$(join <(network_hashes "$dir/$1.out") <(network_hashes "$dir/$2.out") | awk '$2 != $3' | wc -l)
  [ "$common" -ge 3 ] || fail "only $common frames hashed by $1 and $2"
  [ "$differ" -eq 0 ] || fail "the state hash of $1 and $2 differs on $differ of $common frames"
}
network_hashes() {
  grep '^state hash at network frame' "$1" | sed 's/^state hash at network frame \([0-9]*\): /\1 /' | sort -k1,1
}
