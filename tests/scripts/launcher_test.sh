#!/bin/sh
# The installed launcher's player folder: the first window fits the desktop as xdpyinfo reports
# it and stays within what the game accepts, and a folder already set up is played even when it
# cannot be written. The game and xdpyinfo are stand-ins.
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() {
    echo "launcher_test: $*" >&2
    exit 1
}

prefix=$scratch/prefix
mkdir -p "$prefix/bin" "$prefix/libexec/heftman" "$prefix/share/heftman/textures" "$scratch/bin"
sed -e 's|@HEFTMAN_DATA_FROM_BIN@|../share/heftman|' \
    -e 's|@HEFTMAN_GAME_FROM_BIN@|../libexec/heftman/heftman|' \
    "$source/dist/heftman.in" > "$prefix/bin/heftman"
printf '[screen]\nwidth = 800\nheight = 600\nfullscreen = 0\n' > "$prefix/share/heftman/config.cfg"
for file in courier.dat level1.map level2.map; do echo "$file" > "$prefix/share/heftman/$file"; done
# The game notes where it was started.
printf '#!/bin/sh\npwd > "$PLAYED_IN"\n' > "$prefix/libexec/heftman/heftman"
# xdpyinfo as it prints a desktop of $DESKTOP pixels.
printf '#!/bin/sh\necho "screen #0:"\necho "  dimensions:    ${DESKTOP} pixels (300x200 millimeters)"\n' \
    > "$scratch/bin/xdpyinfo"
chmod 755 "$prefix/bin/heftman" "$prefix/libexec/heftman/heftman" "$scratch/bin/xdpyinfo"
mkdir -m 1777 "$scratch/notes"
export PLAYED_IN=$scratch/notes/played PATH="$scratch/bin:$PATH"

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
100000x100000 65532x49149
TABLE

# A player folder already set up, then made read-only: the launcher changes nothing in it and
# starts the game there. Root may write anywhere, so it plays as a user without that right.
home=$scratch/home-1024x768
dir=$home/.local/share/heftman
chmod -R a+rX "$home"
chmod a-w "$dir"
rm -f "$PLAYED_IN"
as_user=
if [ "$(id -u)" -eq 0 ]; then
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
HOME=$home XDG_DATA_HOME= DESKTOP=1024x768 $as_user "$prefix/bin/heftman" >/dev/null ||
    fail "a read-only player folder that is set up was refused"
[ "$(cat "$PLAYED_IN")" = "$dir" ] || fail "the game did not start in the read-only folder"

echo "launcher_test: passed"
