# Sourced by the two-process lobby tests: copy_lobby_content CONTENT DIR copies the content into DIR/content with a
# free UDP port (left in $port) and the connection log on, which says who hosted and who joined.
copy_lobby_content() {
  port=""
  for candidate in $(shuf -i 20000-60000 -n 100); do
    if [ -z "$(ss -Hlun "sport = :$candidate")" ]; then port=$candidate; break; fi
  done
  [ -n "$port" ] || { echo "no free UDP port"; exit 1; }
  cp -r "$1" "$2/content"
  local config="$2/content/config.json"
  sed -i "0,/{/s//{\n  \"networkOptions\": {\"port\": $port},/" "$config"
  sed -i 's/"debugOptions": {/"debugOptions": {"connectionLog": true, /' "$config"
  grep -q "\"port\": $port" "$config" && grep -q '"connectionLog": true' "$config" || { echo "config not set"; exit 1; }
}
