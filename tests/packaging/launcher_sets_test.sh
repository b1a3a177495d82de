#!/bin/sh
# The installed launcher's own sets: heftman --levels DIR and heftman FILE.map... copy the levels
# into a folder of their own under sets/ with the player's settings and the set's length, check
# them with the real level tool first, refuse what cannot be played with one line and status 2,
# and never touch the player's folder of the shipped set; --restart removes the kept progress;
# --help says all this. The game is a stand-in that notes where it was started.
# Usage: launcher_sets_test.sh BUILD_DIR SOURCE_DIR
set -eu

build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "launcher_sets_test: $*" >&2
    exit 1
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
heftman=$prefix/bin/heftman
# The game: where it was started, for the checks below.
printf '#!/bin/sh\npwd > "$PLAYED_IN"\n' >"$prefix/libexec/heftman/heftman"
export PLAYED_IN=$scratch/played-in
export HOME=$scratch/home
unset XDG_DATA_HOME
player=$HOME/.local/share/heftman

# Run the launcher with the arguments given, its output in $scratch/out and $scratch/err and
# its status in $status; the stand-in game's note is removed first.
launch() {
    rm -f "$PLAYED_IN"
    status=0
    "$heftman" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
}

# The launcher started the game in the folder $1.
expect_played_in() {
    [ "$status" -eq 0 ] || fail "$*: status $status: $(cat "$scratch/err")"
    [ "$(cat "$PLAYED_IN" 2>/dev/null)" = "$1" ] || fail "played in $(cat "$PLAYED_IN" 2>/dev/null), not $1"
}

# The launcher refused with one line holding $1 and status 2, and started no game.
expect_refused() {
    wanted=$1
    shift
    [ "$status" -eq 2 ] || fail "$*: status $status, not 2"
    [ ! -e "$PLAYED_IN" ] || fail "$*: the game was started"
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$*: not one line: $(cat "$scratch/err")"
    grep -qF -- "$wanted" "$scratch/err" || fail "$*: '$(cat "$scratch/err")' lacks '$wanted'"
}

launch --help
[ "$status" -eq 0 ] || fail "--help: status $status"
for word in "--levels DIR" "FILE.map" "--restart" "--seed N" "keep_progress"; do
    grep -qF -- "$word" "$scratch/out" || fail "--help says nothing of $word"
done
[ ! -e "$PLAYED_IN" ] || fail "--help started the game"

# What the player's folder holds beside the sets: names, kinds, link targets and sizes.
shipped_folder() {
    find "$player" -mindepth 1 -maxdepth 1 ! -name sets -printf '%f %y %l %s\n' | sort
}

# The shipped set, once, so that the player's folder is there as a player has it, with settings
# of the player's own: a count that a set's count replaces, and a section after it.
launch
expect_played_in "$player"
printf '\n[game]\nlevels = 5\nkeep_progress = 1\n[debug]\ndebuglevel = 0\n' >>"$player/config.cfg"
shipped_before=$(shipped_folder)

# A folder of the player's own: three levels, then a gap before a fifth.
mine="$scratch/my levels"
mkdir -p "$mine"
for n in 1 2 3; do cp "$source/data/level$n.map" "$mine/level$n.map"; done
cp "$source/data/level5.map" "$mine/level5.map"

launch --levels "$mine"
grep -qF "there is no level4.map" "$scratch/out" || fail "--levels: where the numbering stops: $(cat "$scratch/out")"
set_dir=$(cat "$PLAYED_IN")
case $set_dir in "$player/sets/my_levels-"*) ;; *) fail "--levels played in $set_dir" ;; esac
expect_played_in "$set_dir"
for n in 1 2 3; do
    [ -f "$set_dir/level$n.map" ] && [ ! -L "$set_dir/level$n.map" ] || fail "level$n.map is no copy"
    cmp -s "$mine/level$n.map" "$set_dir/level$n.map" || fail "level$n.map is not the player's"
done
[ ! -e "$set_dir/level4.map" ] && [ ! -e "$set_dir/level5.map" ] || fail "levels past the gap copied"
[ -e "$set_dir/textures/guy.bmp" ] && [ -e "$set_dir/courier.dat" ] || fail "no game data in the set"
grep -qx "levels = 3" "$set_dir/config.cfg" || fail "no count in $(cat "$set_dir/config.cfg")"
grep -qx "keep_progress = 1" "$set_dir/config.cfg" || fail "the player's settings not kept"

# An edit of a level shows at the next start, in the same folder.
echo "# edited" >>"$mine/level1.map"
rm "$mine/level3.map"
launch --levels "$mine"
expect_played_in "$set_dir"
cmp -s "$mine/level1.map" "$set_dir/level1.map" || fail "an edit did not show at the next start"
[ ! -e "$set_dir/level3.map" ] || fail "a level taken away is still in the set"
[ "$(grep -c '^levels = ' "$set_dir/config.cfg")" -eq 1 ] || fail "two counts: $(cat "$set_dir/config.cfg")"
grep -qx "levels = 2" "$set_dir/config.cfg" || fail "count not 2: $(cat "$set_dir/config.cfg")"
awk '/^\[/ { section = $0 } $0 == "levels = 2" && section != "[game]" { exit 1 }' \
    "$set_dir/config.cfg" || fail "count outside [game]: $(cat "$set_dir/config.cfg")"
grep -qx "debuglevel = 0" "$set_dir/config.cfg" || fail "a later section lost"

# Level files, in the order given, options after them; another order is another set.
launch "$mine/level2.map" "$source/data/level7.map" --restart
files_dir=$(cat "$PLAYED_IN")
expect_played_in "$files_dir"
case $files_dir in "$player/sets/maps-"*) ;; *) fail "files played in $files_dir" ;; esac
cmp -s "$mine/level2.map" "$files_dir/level1.map" && cmp -s "$source/data/level7.map" "$files_dir/level2.map" ||
    fail "files not copied in their order"
grep -qx "levels = 2" "$files_dir/config.cfg" || fail "files: no count"
launch "$source/data/level7.map" "$mine/level2.map"
[ "$(cat "$PLAYED_IN")" != "$files_dir" ] || fail "another order played as the same set"

# --restart removes the progress of the set it starts, and of that set only.
echo 2 >"$set_dir/progress.txt"
echo 4 >"$player/progress.txt"
launch --levels "$mine"
[ -f "$set_dir/progress.txt" ] || fail "progress removed without --restart"
launch --levels "$mine" --restart
expect_played_in "$set_dir"
[ ! -e "$set_dir/progress.txt" ] || fail "--restart kept the set's progress"
[ -f "$player/progress.txt" ] || fail "--restart of a set removed the shipped set's progress"
launch --restart
expect_played_in "$player"
[ ! -e "$player/progress.txt" ] || fail "--restart kept the shipped set's progress"
[ "$(shipped_folder)" = "$shipped_before" ] || fail "the player's folder changed:
$shipped_before
---
$(shipped_folder)"

# What cannot be played: one line naming the path and why, status 2, no game.
touch "$scratch/plain file"
mkdir -p "$scratch/empty" "$scratch/a folder.map"
printf 'texture=textures/wall.bmp\ntexture2=textures/block.bmp\nwidth=2\nheight=1\ndata=0x\n' \
    >"$scratch/bad.map"
launch --levels "$scratch/none"
expect_refused "heftman: $scratch/none: No such file or directory" --levels none
launch --levels "$scratch/plain file"
expect_refused "heftman: $scratch/plain file: Not a directory" --levels file
launch --levels "$scratch/empty"
expect_refused "heftman: $scratch/empty: no level1.map there" --levels empty
ln -s loop.map "$scratch/loop.map"
launch --levels "$scratch/loop.map"
expect_refused "heftman: $scratch/loop.map: Too many levels of symbolic links" --levels loop
launch "$mine/level1.map" "$scratch/loop.map"
expect_refused "heftman: $scratch/loop.map: Too many levels of symbolic links" file loop
launch "$scratch/missing.map"
expect_refused "heftman: $scratch/missing.map: No such file or directory" missing file
launch "$mine/level1.map" "$scratch/a folder.map"
expect_refused "heftman: $scratch/a folder.map: Is a directory" folder as file
sets_before=$(ls "$player/sets")
launch "$mine/level1.map" "$scratch/bad.map"
expect_refused "heftman: $scratch/bad.map: error 7" level the check refuses
printf 'idea: a stair\n#####\n#@.D#\n#####\n' >"$scratch/stair.txt"
launch "$scratch/stair.txt"
expect_refused "heftman: $scratch/stair.txt is a text picture, not a level file; make a level file of it with heftman-level import $scratch/stair.txt -o $scratch/stair.map" text picture
[ "$(ls "$player/sets")" = "$sets_before" ] || fail "a refused start left a set folder: $(ls "$player/sets")"
launch --levels "$mine" --seed 3
expect_refused "choose one set" two sets
launch "$mine/level1.map" --levels "$mine"
expect_refused "choose one set" files and a folder
launch --levels
expect_refused "--levels wants a value" no folder
launch --bogus
expect_refused "unknown option --bogus" unknown option

# A folder named on its own is a folder of levels, as with --levels.
launch "$mine"
expect_played_in "$set_dir"

# Odd folders: each played from a set folder named after it, cut to 40 bytes and made fit for a
# file name, and nothing written into the folder itself.
long=$(printf 'x%.0s' $(seq 60))
for odd in "$long" "-dashed" "new
line" "tab	and space" "caf$(printf '\303\251')"; do
    folder=$scratch/odd/$odd
    mkdir -p "$folder"
    cp "$source/data/level1.map" "$folder/level1.map"
    launch --levels "$folder"
    played=$(cat "$PLAYED_IN" 2>/dev/null) || fail "$odd: not played: $(cat "$scratch/err")"
    name=$(printf '%s' "$odd" | tr -c 'A-Za-z0-9._-' '_' | cut -c1-40)
    case $played in "$player/sets/$name-"[0-9]*) ;; *) fail "$odd: played in $played" ;; esac
    [ "$(ls -A "$folder")" = level1.map ] || fail "$odd: something was written into the folder"
done

# No write or delete through a link out of the player's folder: a set folder that is a link is
# replaced, and a link in it is replaced, even one to a folder whose name begins as the set's.
mkdir -p "$scratch/elsewhere"
echo precious >"$scratch/elsewhere/level1.map"
echo precious >"$scratch/elsewhere/level9.map"
mv "$set_dir" "$set_dir.moved"
ln -s "$scratch/elsewhere" "$set_dir"
launch --levels "$mine"
expect_played_in "$set_dir"
[ ! -L "$set_dir" ] || fail "the link in place of the set folder is still there"
[ "$(cat "$scratch/elsewhere/level1.map")" = precious ] && [ -e "$scratch/elsewhere/level9.map" ] ||
    fail "a set folder that is a link: the folder it led to was changed"
mkdir -p "$set_dir-x"
echo precious >"$set_dir-x/config.cfg"
echo precious >"$scratch/outside.cfg"
for outside in "$set_dir-x/config.cfg" "$scratch/outside.cfg"; do
    ln -sfn "$outside" "$set_dir/config.cfg"
    launch --levels "$mine"
    expect_played_in "$set_dir"
    [ "$(cat "$outside")" = precious ] || fail "config.cfg written through a link to $outside"
    [ ! -L "$set_dir/config.cfg" ] && grep -qx "levels = 2" "$set_dir/config.cfg" ||
        fail "a link in place of config.cfg: no config of the set's own"
done

# A level over the readers' limit is refused before anything is copied: the set keeps the copies
# of its last start.
huge=$scratch/huge
mkdir -p "$huge"
cp "$mine/level1.map" "$mine/level2.map" "$huge/"
launch --levels "$huge"
huge_set=$(cat "$PLAYED_IN")
truncate -s 66M "$huge/level2.map"
launch --levels "$huge"
expect_refused "heftman: $huge/level2.map: 69206016 bytes, larger than any level" huge level
cmp -s "$mine/level2.map" "$huge_set/level2.map" || fail "a refused level took the set's copy"
[ -z "$(find "$player/sets" -size +1M)" ] || fail "a level over the limit was copied"

# The set's length whatever form the player's [game] header or key takes.
for form in '[game]\r\nlevels = 11\r\n' '[GAME]\nlevels = 11\n' '[game] # mine\nLEVELS = 11\n' \
    '[game]\nlevels = 11\n[screen]\n[Game]\nlevels = 11\n'; do
    printf '[screen]\nwidth = 800\n%b' "$form" >"$player/config.cfg"
    launch --levels "$mine"
    expect_played_in "$set_dir"
    [ "$(grep -ci '^[[:space:]]*levels[[:space:]]*=' "$set_dir/config.cfg")" -eq 1 ] &&
        grep -q '^levels = 2' "$set_dir/config.cfg" || fail "$form: $(cat "$set_dir/config.cfg")"
done

# Two launchers at once on one set, as a double click starts them: both play it, each time, on
# a set made before and on a new one.
for pair in 1 2 3 4 5 6 7 8 9 10; do
    [ $((pair % 2)) -eq 0 ] || rm -rf "$set_dir"
    "$heftman" --levels "$mine" >/dev/null 2>"$scratch/err1" &
    first=$!
    "$heftman" --levels "$mine" >/dev/null 2>"$scratch/err2" || fail "pair $pair: $(cat "$scratch/err2")"
    wait "$first" || fail "pair $pair: $(cat "$scratch/err1")"
    for n in 1 2; do cmp -s "$mine/level$n.map" "$set_dir/level$n.map" || fail "pair $pair: level$n.map"; done
    [ -z "$(find "$player/sets" -name '.heftman-*')" ] || fail "pair $pair: a temporary was left"
done

# The sets' folder as a link: within the player's folder it is followed; out of it, even into a
# folder whose name begins as the player's folder's does, nothing is written there.
mv "$player/sets" "$player/sets.real"
ln -s sets.real "$player/sets"
launch --levels "$mine"
expect_played_in "$player/sets.real/${set_dir##*/}"
mkdir -p "$player-other/sets" "$scratch/outside-sets"
for outside in "$player-other/sets" "$scratch/outside-sets"; do
    ln -sfn "$outside" "$player/sets"
    launch --levels "$mine"
    expect_refused "heftman: $player/sets: a link that leads out of the player's folder" sets link
    [ -z "$(ls -A "$outside")" ] || fail "a set was written through sets/ into $outside"
done
rm "$player/sets"
mv "$player/sets.real" "$player/sets"

# Without the right to read: as a user who is not root, with a home of their own.
if command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$scratch"
    mkdir -p "$scratch/nobody"
    chown 65534:65534 "$scratch/nobody"
    cp "$mine/level1.map" "$scratch/secret.map"
    chmod 600 "$scratch/secret.map"
    mkdir -p "$scratch/locked"
    cp "$mine/level1.map" "$scratch/locked/level1.map"
    chmod 700 "$scratch/locked"
    for case in "$scratch/secret.map" "--levels $scratch/locked"; do
        rm -f "$PLAYED_IN"
        status=0
        # shellcheck disable=SC2086
        HOME=$scratch/nobody setpriv --reuid=65534 --regid=65534 --clear-groups \
            "$heftman" $case >"$scratch/out" 2>"$scratch/err" || status=$?
        expect_refused "Permission denied" "$case"
    done
    # Their own player's folder and set, made as that user.
    : >"$PLAYED_IN"
    chmod 666 "$PLAYED_IN"
    status=0
    HOME=$scratch/nobody setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$heftman" --levels "$mine" >"$scratch/out" 2>"$scratch/err" || status=$?
    case $(cat "$PLAYED_IN" 2>/dev/null) in
        "$scratch/nobody/.local/share/heftman/sets/my_levels-"*) ;;
        *) fail "another user: not played: status $status: $(cat "$scratch/err")" ;;
    esac
    [ "$(stat -c %u "$scratch/nobody/.local/share/heftman/config.cfg")" -eq 65534 ] ||
        fail "another user: their config.cfg is not theirs"
fi

echo "launcher_sets_test: passed"
