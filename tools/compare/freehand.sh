#!/usr/bin/env bash
# How faithful dense 1-pixel freehand lines are: 100,000 short steps of a random walk with the
# default pen (strokes of 50 segments, steps of up to 6 pixels each way, fixed seed) on a
# 1000 × 1000 canvas, where lines cross often. Not part of CI. Usage:
#   tools/compare/freehand.sh BUILD_DIR
# 1. freehand_work.py writes the work text; `nfla pack` makes it an edit file, `nfla export` its
#    movie and `nfla svg` our SVG picture of it, so every file is the program's own.
# 2. compare.sh draws the movie with `nfla render` and with the emulator, and compares them.
# 3. The emulator's picture is then compared with our SVG drawn by rsvg-convert and by Chromium,
#    the figures that ours should come near. Our picture against rsvg-convert's comes last.
# Each line: size, mean difference and the shares of pixels more than 32, 64 and 96 levels off.
# Files go to BUILD_DIR/compare/freehand.*.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: freehand.sh BUILD_DIR}" && pwd)
command -v rsvg-convert >/dev/null || { echo "freehand.sh: apt-get install librsvg2-bin" >&2; exit 2; }
out="$build/compare"
mkdir -p "$out"
nfla="$build/bin/nfla"

python3 "$here/freehand_work.py" --segments 100000 --width 1000 --height 1000 --seed 7 \
  >"$out/freehand.work"
"$nfla" pack "$out/freehand.work" "$out/freehand.nfla"
"$nfla" export "$out/freehand.nfla" "$out/freehand.swf"
"$nfla" svg "$out/freehand.nfla" "$out/freehand.svg"

printf 'ours against the emulator:\n'
"$here/compare.sh" "$build" "$out/freehand.swf"

rsvg-convert "$out/freehand.svg" -o "$out/freehand.rsvg.png"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
browser_flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --force-device-scale-factor=1
  --user-data-dir="$profile")
[ "$(id -u)" -ne 0 ] || browser_flags+=(--no-sandbox)
chromium "${browser_flags[@]}" --hide-scrollbars --window-size=1000,1000 \
  --screenshot="$out/freehand.chromium.png" "file://$out/freehand.svg" >/dev/null 2>&1

compare() {
  printf '%-28s ' "$1"
  python3 "$here/compare_png.py" "$out/freehand.$2.png" "$out/freehand.$3.png" \
    "$out/freehand.$2-$3.diff.png"
}
printf 'the others against the emulator, and ours against rsvg-convert:\n'
compare "rsvg-convert, our SVG" rsvg emulator
compare "Chromium, our SVG" chromium emulator
compare "ours : rsvg-convert" ours rsvg
