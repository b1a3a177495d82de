#!/bin/sh
# The installed launcher's player folder, run as a program over its edges: the first window fits
# the desktop as xdpyinfo reports it and stays within what the game accepts; the first config.cfg
# is written whole or not at all; a folder already set up is played even when it cannot be
# written; only links into the installed data that lead nowhere are removed; a home that cannot
# hold the player's folder is refused with one line of the true reason. The game and xdpyinfo
# are stand-ins; the level tool is the real one.
# Usage: launcher_test.sh SOURCE_DIR LEVEL_TOOL
set -eu
source=$1
tool=$2
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() {
    echo "launcher_test: $*" >&2
    exit 1
}

prefix=$scratch/prefix
data=$prefix/share/heftman
mkdir -p "$prefix/bin" "$prefix/libexec/heftman" "$data/textures" "$scratch/bin"
sed -e 's|@HEFTMAN_DATA_FROM_BIN@|../share/heftman|' \
    -e 's|@HEFTMAN_GAME_FROM_BIN@|../libexec/heftman/heftman|' \
    "$source/dist/heftman.in" > "$prefix/bin/heftman"
cp "$tool" "$prefix/bin/heftman-level"
printf '[screen]\nwidth = 800\nheight = 600\nfullscreen = 0\n' > "$data/config.cfg"
for file in courier.dat level1.map level2.map; do echo "$file" > "$data/$file"; done
# The game notes where it was started.
printf '#!/bin/sh\npwd > "$PLAYED_IN"\n' > "$prefix/libexec/heftman/heftman"
# xdpyinfo as it prints a desktop of $DESKTOP pixels.
printf '#!/bin/sh\necho "screen #0:"\necho "  dimensions:    ${DESKTOP} pixels (300x200 millimeters)"\n' \
    > "$scratch/bin/xdpyinfo"
chmod 755 "$prefix/bin/heftman" "$prefix/libexec/heftman/heftman" "$scratch/bin/xdpyinfo"
mkdir -m 1777 "$scratch/notes"
export PLAYED_IN=$scratch/notes/played PATH="$scratch/bin:$PATH"
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
[ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || as_nobody=

# The window the first start writes into config.cfg on each desktop.
while read -r desktop window; do
    home=$scratch/home-$desktop
    HOME=$home XDG_DATA_HOME= DESKTOP=$desktop "$prefix/bin/heftman" >/dev/null
    config=$home/.local/share/heftman/config.cfg
    got="$(sed -n 's/^width = //p' "$config")x$(sed -n 's/^height = //p' "$config")"
    [ "$got" = "$window" ] || fail "desktop $desktop: a window of $got, not $window"
done <<'TABLE'
3840x2160 1920x1440
1920x1080 960x720
1024x768 800x600
640x480 640x480
800x480 640x480
801x600 800x600
100000x100000 65532x49149
TABLE
# A desktop that xdpyinfo cannot describe keeps the shipped window.
HOME=$scratch/home-none XDG_DATA_HOME= DESKTOP=none "$prefix/bin/heftman" >/dev/null
cmp -s "$data/config.cfg" "$scratch/home-none/.local/share/heftman/config.cfg" ||
    fail "no desktop: the shipped config.cfg was changed"

# A player folder already set up, then made read-only: the launcher changes nothing in it and
# starts the game there. Root may write anywhere, so it plays as a user without that right.
home=$scratch/home-1024x768
dir=$home/.local/share/heftman
chmod -R a+rX "$home"
chmod a-w "$dir"
rm -f "$PLAYED_IN"
# shellcheck disable=SC2086
HOME=$home XDG_DATA_HOME= DESKTOP=1024x768 $as_nobody "$prefix/bin/heftman" >/dev/null \
    2>"$scratch/err" || fail "a read-only player folder that is set up was refused"
[ "$(cat "$PLAYED_IN")" = "$dir" ] || fail "the game did not start in the read-only folder"
[ ! -s "$scratch/err" ] || fail "a read-only folder that is set up: $(cat "$scratch/err")"
chmod u+w "$dir"
# Links as earlier launchers wrote them, through bin/.., lead to the same files: a read-only
# folder of them is set up too, and nothing is said.
for link in "$dir"/*.map "$dir/textures" "$dir/courier.dat"; do
    ln -sfn "$prefix/bin/../share/heftman/${link##*/}" "$link"
done
chmod a-w "$dir"
# shellcheck disable=SC2086
HOME=$home XDG_DATA_HOME= $as_nobody "$prefix/bin/heftman" >/dev/null 2>"$scratch/err" ||
    fail "a read-only folder of earlier links was refused"
[ ! -s "$scratch/err" ] || fail "a read-only folder of earlier links: $(cat "$scratch/err")"
chmod u+w "$dir"

# Links at every start: one to an installed level that an upgrade took away goes; the player's
# own links that lead nowhere stay, among them one into a folder whose name begins as the
# installed data's does, and one to a level of the player's on a drive not mounted now.
ln -s "$data/level9.map" "$dir/level9.map"
ln -s "../../../../prefix/share/heftman/level8.map" "$dir/level8.map"
ln -s "$data-old/level7.map" "$dir/level7.map"
ln -s "/media/gone/castle.map" "$dir/castle.map"
ln -s "$data/level9.txt" "$dir/notes.txt"
HOME=$home XDG_DATA_HOME= "$prefix/bin/heftman" >/dev/null
for gone in level9.map level8.map; do
    [ ! -L "$dir/$gone" ] || fail "a link to an installed level that is gone stayed: $gone"
done
for kept in level7.map castle.map notes.txt; do
    [ -L "$dir/$kept" ] || fail "the player's own link $kept was removed"
done
[ "$(readlink -f "$dir/level1.map")" = "$(readlink -f "$data")/level1.map" ] ||
    fail "level1.map leads to $(readlink "$dir/level1.map")"
# A link that leads elsewhere is renewed.
ln -sfn "$data/level2.map" "$dir/level1.map"
HOME=$home XDG_DATA_HOME= "$prefix/bin/heftman" >/dev/null
[ "$(readlink "$dir/level1.map")" = "$(readlink -f "$data")/level1.map" ] ||
    fail "a link to another level was kept: level1.map leads to $(readlink "$dir/level1.map")"

# A first start on a full disk (writes capped at nothing) leaves no config.cfg, empty or not,
# and says so; the next start makes it whole.
home=$scratch/home-full
status=0
# The cap holds for every file the launcher writes, so its message comes through a pipe.
said=$(HOME=$home XDG_DATA_HOME= sh -c 'trap "" XFSZ; ulimit -f 0; exec "$0"' \
    "$prefix/bin/heftman" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "a full disk: status $status"
[ "$said" = "heftman: $home/.local/share/heftman/config.cfg: File too large" ] ||
    fail "a full disk: $said"
[ ! -e "$home/.local/share/heftman/config.cfg" ] || fail "a full disk left a config.cfg"
[ -z "$(find "$home" -name '.heftman-*')" ] || fail "a full disk left a temporary file"
HOME=$home XDG_DATA_HOME= "$prefix/bin/heftman" >/dev/null
cmp -s "$data/config.cfg" "$home/.local/share/heftman/config.cfg" ||
    fail "the next start did not make config.cfg"

# Homes that cannot hold the player's folder: status 2, one line of the true reason, no game.
touch "$scratch/a file"
ln -s loop "$scratch/loop"
mkdir -p "$scratch/locked"
chmod 555 "$scratch/locked"
# A row of the table below with $scratch standing for the scratch folder.
expand() {
    printf '%s' "$1" | sed "s|\\\$scratch|$scratch|g"
}
while IFS='|' read -r home data_home reason user; do
    rm -f "$PLAYED_IN"
    [ "$user" != nobody ] || [ -n "$as_nobody" ] || continue
    run_as=
    [ "$user" != nobody ] || run_as=$as_nobody
    status=0
    if [ "$home" = "(unset)" ]; then
        # shellcheck disable=SC2086
        env -u HOME XDG_DATA_HOME="$data_home" $run_as "$prefix/bin/heftman" >/dev/null \
            2>"$scratch/err" || status=$?
    else
        # shellcheck disable=SC2086
        HOME=$(expand "$home") XDG_DATA_HOME=$(expand "$data_home") $run_as \
            "$prefix/bin/heftman" >/dev/null 2>"$scratch/err" || status=$?
    fi
    wanted=$(expand "$reason")
    [ "$status" -eq 2 ] || fail "HOME=$home XDG_DATA_HOME=$data_home: status $status"
    [ ! -e "$PLAYED_IN" ] || fail "HOME=$home: the game was started"
    [ "$(cat "$scratch/err")" = "$wanted" ] ||
        fail "HOME=$home XDG_DATA_HOME=$data_home: '$(cat "$scratch/err")', not '$wanted'"
done <<'TABLE'
$scratch/a file||heftman: $scratch/a file: Not a directory|
/|$scratch/a file|heftman: $scratch/a file: Not a directory|
$scratch/loop||heftman: $scratch/loop: Too many levels of symbolic links|
$scratch/loop/x||heftman: $scratch/loop: Too many levels of symbolic links|
$scratch/locked||heftman: $scratch/locked/.local: Permission denied|nobody
home||heftman: HOME is "home", not an absolute path: it names the home folder, where the player's folder is kept|
./home|relative|heftman: HOME is "./home", not an absolute path: it names the home folder, where the player's folder is kept|
(unset)||heftman: HOME is not set: it names the home folder, where the player's folder is kept|
||heftman: HOME is not set: it names the home folder, where the player's folder is kept|
TABLE
[ ! -e home ] && [ ! -e ./relative ] || fail "a relative HOME made a folder here"

echo "launcher_test: passed"
