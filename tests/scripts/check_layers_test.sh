#!/bin/sh
# scripts/check-layers passes on the tree as it is and fails, naming the file, on a copy of it
# with an include planted from the level's folder into the top floor.
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$source/scripts/check-layers" "$source" >/dev/null

cp -R "$source/src" "$source/tools" "$scratch/"
echo '#include "app/game_flow.h"' >> "$scratch/src/level/level2.cpp"
if "$source/scripts/check-layers" "$scratch" 2> "$scratch/said"; then
    echo "check-layers passed a level that includes the game flow" >&2
    exit 1
fi
grep -q 'src/level/level2.cpp:.*app/game_flow.h' "$scratch/said" ||
    { echo "check-layers did not name the planted include:" >&2; cat "$scratch/said" >&2; exit 1; }
echo "check_layers_test: passed"
