#!/bin/sh
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks that the
# unpacked game runs from there with its own data, and that its desktop files validate.
# usage: debian_package_test.sh CPACK BUILD_DIR VERSION APP_ID
set -eu
cpack=$1 build=$2 version=$3 id=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb="$scratch/out/flailfall_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package named $(basename "$deb"): $(ls "$scratch/out")"
[ "$(dpkg-deb -f "$deb" Package)" = flailfall ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
# The library scan found the libraries the binary links.
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends lacks SDL: $(dpkg-deb -f "$deb" Depends)"
# Box2D is built in, and its notice ships below; the system's copy must not be linked as well.
if dpkg-deb -f "$deb" Depends | grep -q libbox2d; then fail "links the system Box2D"; fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/flailfall usr/share/flailfall/sounds.json usr/share/flailfall/fonts/DejaVuSans.ttf \
         "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
         usr/share/doc/flailfall/copyright usr/share/doc/flailfall/LICENSE-DejaVu.txt \
         usr/share/doc/flailfall/LICENSE-Box2D.txt; do
    [ -f "$root/$f" ] || fail "missing $f"
done

# PNG width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for size in 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "missing ${size}px icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "${size}px icon is $(png_size "$icon")"
done

# The unpacked binary on its own data: no override, and a fresh save folder.
unset FLAILFALL_ASSETS
"$root/usr/bin/flailfall" --headless --scene "duel 1" --steps 5 --data-dir "$scratch/data" \
    --screenshot "5:$scratch/shot.png" || fail "the installed game did not run"
[ "$(png_size "$scratch/shot.png")" = 1280x720 ] || fail "screenshot is $(png_size "$scratch/shot.png")"
# It read that data and no other copy: with one file gone from the scratch root it names that file.
rm "$root/usr/share/flailfall/tuning/fighter.json"
if "$root/usr/bin/flailfall" --headless --steps 1 --data-dir "$scratch/data" 2>"$scratch/err"; then
    fail "ran without its installed tuning file"
fi
grep -q "$root/usr/share/flailfall/tuning/fighter.json" "$scratch/err" || fail "unexpected error: $(cat "$scratch/err")"

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
echo "package $(basename "$deb") installs and runs"
