#!/usr/bin/env bash
# Builds the Debian package from build/release, unpacks it into a scratch root and plays one
# headless match from there, with no PITCHSIDE_ASSETS: the game must find its own assets.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/release}
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls -t "$BUILD_DIR"/pitchside_*.deb | head -1)
echo "== package: $deb =="
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/pitchside usr/bin/pitchside-backend usr/share/pitchside/assets/data/catalogue.json \
         usr/share/applications/pitchside.desktop usr/share/icons/hicolor/scalable/apps/pitchside.svg; do
  [ -e "$root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
mkdir -p "$root/home"
out=$(cd "$root" && env -u PITCHSIDE_ASSETS HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy strace -f -e trace=openat -o "$root/opened" \
  "$root/usr/bin/pitchside" sim --matches 1)
echo "$out" | tail -2
grep -q "1 matches" <<<"$out" || { echo "the packaged game did not play its match"; exit 1; }
if grep -q "data/catalogue.json" "$root/opened" && ! grep "data/catalogue.json" "$root/opened" | grep -q "$root/usr/share/pitchside/assets"; then
  echo "the packaged game read its catalogue from outside the package"; exit 1
fi
"$root/usr/bin/pitchside-backend" --help >/dev/null
echo "== the package installs and runs =="
