#!/bin/sh
# scripts/check-layers passes on the tree as it is and fails, naming the file and the include, on
# a copy of it with one include planted at a time: up a floor, sideways between two folders of one
# floor, from the editor's floor into the top one, and up between the tools' floors.
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$source/scripts/check-layers" "$source" >/dev/null

# FILE INCLUDE WHAT: plant `#include "INCLUDE"` at the end of FILE, expect check-layers to fail
# naming both, then take the include out again.
expect_caught() {
    cp "$scratch/$1" "$scratch/kept"
    echo "#include \"$2\"" >> "$scratch/$1"
    if "$source/scripts/check-layers" "$scratch" 2> "$scratch/said"; then
        echo "check-layers passed $3" >&2
        exit 1
    fi
    grep -q "$1:.*$2" "$scratch/said" ||
        { echo "check-layers did not name $3:" >&2; cat "$scratch/said" >&2; exit 1; }
    mv "$scratch/kept" "$scratch/$1"
}

cp -R "$source/src" "$source/tools" "$scratch/"
expect_caught src/level/level2.cpp app/game_flow.h "a level that includes the game flow"
expect_caught src/render/cube.cpp interface/text.h "the cube that includes the font's text"
expect_caught tools/level_editor/edit_history.cpp app/game_flow.h \
    "an editor file that includes the game flow"
expect_caught tools/search/solver.cpp generator/generator.h "the search that includes the generator"
expect_caught tools/level_format/level_plan.cpp search/solver.h \
    "a level format that includes the search"
expect_caught tools/generator/generator.cpp level_tool/level_tool.h \
    "the generator that includes the level tool's commands"
"$source/scripts/check-layers" "$scratch" >/dev/null
echo "check_layers_test: passed"
