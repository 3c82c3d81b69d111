#!/usr/bin/env bash
# Draws movies with our renderer (nfla render) and with an open-source Flash Player emulator in
# headless Chromium, and compares the pictures. Not part of CI: it needs Debian's chromium and
# the emulator from npm (npm install here). Usage:
#   tools/compare/compare.sh BUILD_DIR [--frame N] [MOVIE.swf ...]
# Without movies it takes the reader's fuzz seeds, but the 1 × 1 one, which a browser's window
# cannot show. With --frame, frame N of each movie on both sides: the emulator's picture is
# taken after N frames' time, so that a movie which stops on its last frame shows it.
# Pictures go to BUILD_DIR/compare/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: compare.sh BUILD_DIR [MOVIE.swf ...]}" && pwd)
shift
frame=()
if [ "${1:-}" = --frame ]; then
  frame=(--frame "${2:?--frame needs a frame number}")
  shift 2
fi
movies=("$@")
if [ ${#movies[@]} -eq 0 ]; then
  for seed in "$here"/../../fuzz/corpus/movie_reader_fuzz/*.swf; do
    [ "$(basename "$seed")" = one_pixel.swf ] || movies+=("$seed")
  done
fi
command -v chromium >/dev/null || { echo "compare.sh: apt-get install chromium first" >&2; exit 2; }
[ -d "$here/node_modules/@ruffle-rs/ruffle" ] || (cd "$here" && npm install --no-audit --no-fund)

out="$build/compare"
site=$(mktemp -d)
mkdir -p "$out"
cp "$here/page.html" "$site/"
ln -s "$here/node_modules/@ruffle-rs/ruffle" "$site/ruffle"
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"; rm -rf "$site"' EXIT
sleep 1

for movie in "${movies[@]}"; do
  name=$(basename "$movie" .swf)
  cp "$movie" "$site/$name.swf"
  "$build/bin/nfla" render "$movie" "$out/$name.ours.png" "${frame[@]}"
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$out/$name.ours.png")
  read -r width height <<<"$size"
  # A picture still of the background only is taken again.
  for try in 1 2 3; do
    TMPDIR="$site" node --experimental-websocket "$here/shoot.mjs" \
      "http://127.0.0.1:$port/page.html?movie=$name.swf&w=$width&h=$height" "$width" "$height" \
      "$out/$name.emulator.png" "${frame[@]:1}" || true
    status=0
    figures=$(python3 "$here/compare_png.py" "$out/$name.ours.png" "$out/$name.emulator.png" \
      "$out/$name.diff.png") || status=$?
    if [ "$status" -ne 3 ] || [ "$try" -eq 3 ]; then break; fi
  done
  printf '%-28s %s\n' "$name" "$figures"
  [ "$status" -eq 0 ] || failed=$status
done
exit "${failed:-0}"
