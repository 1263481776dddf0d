#!/bin/sh
# The whole journey through `vorn --headless --script` on a fresh data folder: the screens in their order, the coins
# of two versus fights and the story's congratulations, the options stored, the pictures the script takes, Quit's
# exit 0; then a new start on that folder keeps the stored options. The game runs in the temporary folder, where
# the script's pictures land.
# usage: journey.sh VORN CONTENT JOURNEY RESTART
vorn=$(realpath "$1") content=$(realpath "$2") journey=$(realpath "$3") restart=$(realpath "$4")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$data/out.txt
fail() {
    echo "$*"
    exit 1
}
run() {
    (cd "$data" && "$vorn" --headless --content "$content" --data-dir "$data/vorn" --script "$1") >"$out" 2>&1
    status=$?
    cat "$out"
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    grep -q -F "script: the game quit at line" "$out" || fail "the run did not end through the main menu's Quit"
}
# The settings file's value of a key: {"key": {"type": value}}.
stored() {
    tr -d ' \n' <"$data/vorn/settings.json" | sed -n "s/.*\"$1\":{\"[a-z]*\":\([^}]*\)}.*/\1/p"
}
check_options() {
    awk -v v="$(stored MusicVolume)" 'BEGIN { d = v - 0.7; exit !(v != "" && d < 1e-6 && d > -1e-6) }' ||
        fail "MusicVolume $(stored MusicVolume), expected 0.7"
    [ "$(stored SoundsEnabled)" = 0 ] || fail "SoundsEnabled $(stored SoundsEnabled), expected 0"
}

run "$journey"
cp "$out" "$data/rest.txt"
for line in TextureIntroScreen DefaultMainMenuScreen DefaultVersusModeScreen DefaultCharacterSelectionScreen \
    DefaultStageSelectionScreen DefaultLoadingBattleScreen DefaultBattleGUI DefaultVersusModeAfterBattleScreen \
    DefaultLoadingBattleScreen DefaultBattleGUI DefaultVersusModeAfterBattleScreen DefaultMainMenuScreen \
    DefaultOptionsScreen DefaultMainMenuScreen DefaultCharacterSelectionScreen StoryModeTextureScreen \
    StoryModeTextureScreen DefaultLoadingBattleScreen DefaultBattleGUI DefaultContinueScreen StoryModeTextureScreen \
    DefaultLoadingBattleScreen DefaultBattleGUI StoryModeTextureScreen DefaultCongratulationsScreen \
    StoryModeVideoScreen DefaultCreditsScreen DefaultMainMenuScreen DefaultCharacterSelectionScreen \
    DefaultStageSelectionScreen DefaultLoadingBattleScreen DefaultBattleGUI DefaultMainMenuScreen; do
    found=$(grep -n -x -F "screen: $line" "$data/rest.txt" | head -n 1 | cut -d: -f1)
    [ -n "$found" ] || fail "missing, in order: screen: $line"
    sed -i "1,${found}d" "$data/rest.txt"
done
# Two versus fights pay 200 each, the story's congratulations 100.
[ "$(stored coins)" = 500 ] || fail "coins $(stored coins), expected 500"
check_options
for shot in $(sed -n 's/^shot //p' "$journey"); do
    [ -s "$data/$shot" ] || fail "no picture $shot"
done

run "$restart"
check_options
echo "journey done"
