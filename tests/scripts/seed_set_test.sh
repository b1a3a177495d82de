#!/bin/sh
# ./play --seed N and the installed launcher's heftman --seed N take a set folder as made only
# when generate-set's marker, written last, is in it: a set cut short (a full disk, a killed
# run), with all its levels but no marker, is made again; a whole one is played as it is. The
# builds, the level tool and the game are stand-ins that say what was asked of them.
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "seed_set_test: $*" >&2
    exit 1
}

# A level tool that notes each set it makes and writes one with its marker.
stub_tool() {
    cat > "$1" <<'TOOL'
#!/bin/sh
while [ $# -gt 0 ]; do
    case $1 in -o) out=$2; shift ;; esac
    shift
done
echo made >> "$MADE_LOG"
echo "level1.map: made"
mkdir -p "$out"
for n in 1 2 3 4 5 6 7 8 9 10 11; do echo "width=1" > "$out/level$n.map"; done
echo "generated" > "$out/set-complete"
TOOL
    chmod +x "$1"
}

# The game: where it was started.
stub_game() {
    printf '#!/bin/sh\npwd > "$PLAYED_IN"\n' > "$1"
    chmod +x "$1"
}

# Run `launch` three times on the set folder `set`: with none, with one cut short, with a whole
# one; generate-set must run, run again, and not run.
check_launcher() {
    name=$1 set=$2
    shift 2
    export MADE_LOG="$scratch/$name.made" PLAYED_IN="$scratch/$name.played"
    : > "$MADE_LOG"

    "$@" > "$scratch/$name.out"
    [ "$(wc -l < "$MADE_LOG")" -eq 1 ] || fail "$name: no set was made where there was none"
    # The wait for a set is said before it starts.
    case $(sed -n 1p "$scratch/$name.out") in
        *"making the set of seed 7 in "*) ;;
        *) fail "$name: nothing said before the set was made: $(cat "$scratch/$name.out")" ;;
    esac
    [ "$(cat "$PLAYED_IN")" = "$(cd "$set" && pwd)" ] || fail "$name: not played in $set"

    rm "$set/set-complete"
    "$@" >/dev/null
    [ "$(wc -l < "$MADE_LOG")" -eq 2 ] || fail "$name: a set without its marker was played"

    "$@" >/dev/null
    [ "$(wc -l < "$MADE_LOG")" -eq 2 ] || fail "$name: a whole set was made again"
}

# One number, one set: other spellings of 7, as the level tool reads them, play the set already
# made for 7 and make none of their own.
check_spellings() {
    name=$1 set=$2
    shift 2
    for spelling in " 7" "+7" "07"; do
        "$@" "$spelling" >/dev/null
        [ "$(cat "$PLAYED_IN")" = "$(cd "$set" && pwd)" ] ||
            fail "$name: --seed \"$spelling\" was not played in $set"
    done
    [ "$(wc -l < "$MADE_LOG")" -eq 2 ] || fail "$name: another spelling of 7 made a set of its own"
}

# ./play, in a copy of the source tree's top folder with stand-in builds.
mkdir -p "$scratch/tree/scripts" "$scratch/tree/build" "$scratch/tree/data"
cp "$source/play" "$scratch/tree/play"
cp "$source/scripts/programs" "$scratch/tree/scripts/programs"
printf '#!/bin/sh\nexit 0\n' > "$scratch/tree/scripts/install-deps"
cp "$scratch/tree/scripts/install-deps" "$scratch/tree/scripts/build"
chmod +x "$scratch/tree/scripts/install-deps" "$scratch/tree/scripts/build"
stub_tool "$scratch/tree/build/heftman-level"
stub_game "$scratch/tree/build/heftman"
DISPLAY=:0 check_launcher play "$scratch/tree/sets/7" "$scratch/tree/play" --seed 7
DISPLAY=:0 check_spellings play "$scratch/tree/sets/7" "$scratch/tree/play" --seed

# The installed launcher, in a prefix of stand-ins.
prefix=$scratch/prefix
mkdir -p "$prefix/bin" "$prefix/libexec/heftman" "$prefix/share/heftman/textures"
sed -e 's|@HEFTMAN_DATA_FROM_BIN@|../share/heftman|' \
    -e 's|@HEFTMAN_GAME_FROM_BIN@|../libexec/heftman/heftman|' \
    "$source/dist/heftman.in" > "$prefix/bin/heftman"
chmod +x "$prefix/bin/heftman"
echo "[screen]" > "$prefix/share/heftman/config.cfg"
stub_tool "$prefix/bin/heftman-level"
stub_game "$prefix/libexec/heftman/heftman"
HOME=$scratch/home XDG_DATA_HOME= \
    check_launcher launcher "$scratch/home/.local/share/heftman/sets/7" "$prefix/bin/heftman" \
    --seed 7
HOME=$scratch/home XDG_DATA_HOME= \
    check_spellings launcher "$scratch/home/.local/share/heftman/sets/7" "$prefix/bin/heftman" \
    --seed

echo "seed_set_test: passed"
