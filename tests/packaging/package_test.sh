#!/bin/sh
# The Debian package of a build: cpack makes heftman_VERSION_ARCH.deb in a temporary folder; its
# control fields name the libraries the binaries need, its listing holds what a player and a
# level author need and nothing of the build, its files work once unpacked, and Debian's checker,
# lintian, finds no error and no warning in it.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -eu

build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log") ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
set -- "$work"/heftman_*_*.deb
[ -f "$1" ] || fail "no heftman_VERSION_ARCH.deb in $(ls "$work")"
deb=$1

dpkg-deb -f "$deb" Package Section Depends Recommends >"$work/control"
for field in 'Package: heftman' 'Section: games' 'Recommends: x11-utils'; do
    grep -qx "$field" "$work/control" || fail "control lacks '$field': $(cat "$work/control")"
done
depends=$(sed -n 's/^Depends: //p' "$work/control")
for library in liballegro4.4 liballeggl4.4 libloadpng4.4 libstb0 libgl1 libstdc++6; do
    case ", $depends," in
        *", $library "* | *", $library,"*) ;;
        *) fail "Depends lacks $library: $depends" ;;
    esac
done

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/listing"
for file in usr/games/heftman usr/games/heftman-level usr/libexec/heftman/heftman \
    usr/share/doc/heftman/copyright usr/share/doc/heftman/changelog.gz \
    usr/share/heftman/config.cfg usr/share/heftman/courier.dat usr/share/heftman/level1.map \
    usr/share/heftman/level11.map usr/share/heftman/textures/guy.bmp \
    usr/share/heftman/textures/door.bmp usr/share/applications/org.heftman.Heftman.desktop \
    usr/share/metainfo/org.heftman.Heftman.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/heftman.png usr/share/icons/hicolor/256x256/apps/heftman.png \
    usr/share/man/man6/heftman.6.gz usr/share/man/man6/heftman-level.6.gz; do
    grep -qx "\./$file" "$work/listing" || fail "the package lacks /$file"
done
if grep -v '^\./usr/\(games\|libexec/heftman\|share/\(heftman\|applications\|metainfo\|icons\|man\|doc/heftman\)\)' \
    "$work/listing" | grep -v '^\./\(usr/\(share/\(doc/\)\?\|libexec/\)\?\)\?$'; then
    fail "files outside the game's folders"
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.heftman.Heftman.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.heftman.Heftman.metainfo.xml" \
    >"$work/appstream.log" || { cat "$work/appstream.log" >&2; fail "metainfo does not validate"; }
# The packaged level tool reads the packaged levels and their pictures.
"$work/root/usr/games/heftman-level" check "$work/root/usr/share/heftman"/level*.map >"$work/check" ||
    { cat "$work/check" >&2; fail "the packaged levels do not load"; }
# Stripped, the packaged programs still read the pictures of today's editors.
pictures=$source/tests/platform/fixtures/pictures
"$work/root/usr/games/heftman-level" check "$pictures/png.map" "$pictures/jpeg.map" \
    "$pictures/bmp_v5.map" "$pictures/bmp_alpha.map" >"$work/check" ||
    { cat "$work/check" >&2; fail "the packaged level tool does not read the pictures"; }
# Errors and warnings only; lintian's informational tags are advice.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian"; then
    fail "lintian reports errors or warnings"
fi
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$work/root/usr/share/doc/heftman/copyright" || fail "the copyright file is not machine-readable"
# The packaged tool has the level editor, and its manual page tells of it.
"$work/root/usr/games/heftman-level" 2>&1 | grep -q '^  heftman-level edit FILE' ||
    fail "the packaged level tool has no edit command"
gzip -dc "$work/root/usr/share/man/man6/heftman-level.6.gz" | grep -q '^\.B heftman-level edit$' ||
    fail "the manual page does not tell of edit"
echo "package_test: $(basename "$deb") ok"
