#!/bin/sh
# Every folder of src/ includes only itself and the folders below it, bottom to top:
#   platform < data < core < input < fighter < controllers < hud, netplay, addons < screens < game
# (hud, netplay and addons stand on one level and do not include each other).
# Usage: include_order.sh SRC_DIR ; fails naming the file and line of each include that goes up or sideways.
set -u
if [ "$#" -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: include_order.sh SRC_DIR" >&2
    exit 2
fi
cd "$1" || exit 2
files=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
if [ -z "$files" ]; then
    echo "no sources under $1" >&2
    exit 2
fi
# shellcheck disable=SC2086
awk '
BEGIN {
    n = split("platform data core input fighter controllers hud netplay addons screens game", names, " ")
    split("0 1 2 3 4 5 6 6 6 7 8", levels, " ")
    for (i = 1; i <= n; i++) level[names[i]] = levels[i] + 0
    bad = 0
}
FNR == 1 {
    from = FILENAME
    sub(/\/.*/, "", from)
}
/^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\// {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/\/.*/, "", target)
    if (!(from in level)) {
        printf "%s:%d: folder %s has no place in the layer order\n", FILENAME, FNR, from
        bad++
    } else if (!(target in level)) {
        printf "%s:%d: includes %s, which has no place in the layer order\n", FILENAME, FNR, target
        bad++
    } else if (target != from && level[target] >= level[from]) {
        printf "%s:%d: %s includes %s, which is not below it\n", FILENAME, FNR, from, target
        bad++
    }
}
END {
    if (bad > 0) {
        printf "%d includes break the layer order\n", bad
        exit 1
    }
}' $files
