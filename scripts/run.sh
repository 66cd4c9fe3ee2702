#!/usr/bin/env bash
# Builds a product's program (the serial board's unless told) and starts it. Without a display (or with
# --virtual) it runs in a virtual one, saves a screenshot under the build folder and says where; with --keep
# it stays open there.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bash scripts/run.sh [--product <folder>] [--virtual] [--grid] [--keep] [--pictures] [--web] [--help]
Builds the program and starts it on your display, or in a virtual display when there is none; in the
virtual display it saves a screenshot to build/screenshots/run.png and says where.
  --product <folder>
              the product in that folder (such as products/exampleio) instead of the serial board
  --virtual   use a virtual display even when there is a display
  --grid      in a virtual display, also save build/screenshots/grid.png: the main window, once the
              windows that open by themselves are closed, with a grid over the board in the
              photograph's own pixels (a line every 50, labelled at the edges) and each circle's
              rectangle with its name, for placing circles
  --keep      leave the program running in the virtual display: until you press Enter, or, when
              standard input is not a terminal, until the program ends
  --pictures  take the README's pictures instead, of this program and of the example product, in
              virtual displays: docs/serial-board.png and docs/example-board.png
  --web       build the product's web page instead (build-web/pages/<product>/) and serve it on
              127.0.0.1, printing the address; without a display, save a screenshot taken by headless
              Chromium to build-web/screenshots/run.png and stop, unless --keep
  --help      show this help
EOF
}

virtual=false
keep=false
pictures=false
grid=false
web=false
folder=$(dirname "$0")/../products/usbserial
while [ $# -gt 0 ]; do
  case $1 in
    --product)
      [ $# -ge 2 ] || { echo "run.sh: --product needs a product's folder" >&2; usage >&2; exit 2; }
      folder=$2
      shift ;;
    --virtual) virtual=true ;;
    --grid) grid=true; virtual=true ;;
    --keep) keep=true ;;
    --pictures) pictures=true ;;
    --web) web=true ;;
    --help) usage; exit 0 ;;
    *) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
# As given from where the script was started.
folder=$(realpath -m -- "$folder")

cd "$(dirname "$0")/.."
if $web; then
  exec bash scripts/run_web.sh "$folder" "$virtual" "$keep"
fi
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The product's target, program and main window's caption, from the build's index and its description.
product=$(python3 tests/e2e/products.py build/products.txt "$folder") || exit 2
{ read -r target; read -r program; read -r caption; } <<<"$product"
cmake --build build --target "$target"

if $pictures; then
  cmake --build build --target exampleio_settings zornix_simulator
  exec python3 scripts/docs_pictures.py build/app/Settings build/products/exampleio/Settings \
    "$PWD/build/tests/driver_stub/simulator"
fi

if [ -n "${DISPLAY:-}" ] && ! $virtual; then
  exec "$program"
fi

source scripts/xsession.sh
start_virtual_display
"$program" &
app=$!
xdotool search --sync --name "^$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$caption")\$" >/dev/null
# The instructions open shortly after start-up; the screenshot shows them.
xdotool search --sync --name '^Instructions' >/dev/null
mkdir -p build/screenshots
shot="$PWD/build/screenshots/run.png"
import -window root "$shot"
echo "Settings is running on the virtual display $DISPLAY; screenshot: $shot"
if $grid; then
  # The board seen whole: the pointer off it, so that no popup opens, and the windows that opened by
  # themselves closed.
  xdotool mousemove 0 0
  while read -r id _ _ title; do
    [ "$title" = "$caption" ] || wmctrl -i -c "$id"
  done < <(wmctrl -l)
  python3 scripts/board_grid.py build/products.txt "$folder" "$PWD/build/screenshots/grid.png"
fi
if $keep; then
  if [ -t 0 ]; then
    read -r -p "Press Enter to close it. " || true
  else
    echo "It stays until it ends (File, Exit or its close box, on $DISPLAY)."
    wait "$app" || true
    exit 0
  fi
fi
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
