#!/usr/bin/env bash
# Draws movies with our renderer (nfla render) and with an open-source Flash Player emulator in
# headless Chromium, and compares the pictures. Not part of CI: it needs Debian's chromium and
# the emulator from npm (npm install here). Usage:
#   tools/compare/compare.sh BUILD_DIR [MOVIE.swf ...]
# Without movies it takes the reader's fuzz seeds. Pictures go to BUILD_DIR/compare/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: compare.sh BUILD_DIR [MOVIE.swf ...]}" && pwd)
shift
movies=("$@")
[ ${#movies[@]} -gt 0 ] || movies=("$here"/../../fuzz/corpus/movie_reader_fuzz/*.swf)
command -v chromium >/dev/null || { echo "compare.sh: apt-get install chromium first" >&2; exit 2; }
[ -d "$here/node_modules/@ruffle-rs/ruffle" ] || (cd "$here" && npm install --no-audit --no-fund)

out="$build/compare"
site=$(mktemp -d)
mkdir -p "$out"
cp "$here/page.html" "$site/"
ln -s "$here/node_modules/@ruffle-rs/ruffle" "$site/ruffle"
# Chromium refuses to start as root without --no-sandbox; other users keep the sandbox. One
# screenshot pixel is one stage pixel whatever the desktop's scale.
browser_flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --force-device-scale-factor=1
  --user-data-dir="$site/profile")
[ "$(id -u)" -ne 0 ] || browser_flags+=(--no-sandbox)
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"; rm -rf "$site"' EXIT
sleep 1

for movie in "${movies[@]}"; do
  name=$(basename "$movie" .swf)
  cp "$movie" "$site/$name.swf"
  "$build/bin/nfla" render "$movie" "$out/$name.ours.png"
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$out/$name.ours.png")
  read -r width height <<<"$size"
  # The screenshot is sometimes taken before the emulator has drawn: then it is taken again.
  for try in 1 2 3; do
    chromium "${browser_flags[@]}" --hide-scrollbars --window-size="$width,$height" \
      --virtual-time-budget=10000 --screenshot="$out/$name.emulator.png" \
      "http://127.0.0.1:$port/page.html?movie=$name.swf&w=$width&h=$height" >/dev/null 2>&1
    status=0
    figures=$(python3 "$here/compare_png.py" "$out/$name.ours.png" "$out/$name.emulator.png" \
      "$out/$name.diff.png") || status=$?
    if [ "$status" -ne 3 ] || [ "$try" -eq 3 ]; then break; fi
  done
  printf '%-28s %s\n' "$name" "$figures"
  [ "$status" -eq 0 ] || failed=$status
done
exit "${failed:-0}"
