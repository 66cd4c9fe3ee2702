#!/usr/bin/env bash
# Builds the program and starts it. Without a display (or with --virtual) it runs in a virtual one,
# saves a screenshot under the build folder and says where; with --keep it stays open there.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bash scripts/run.sh [--virtual] [--keep] [--pictures] [--help]
Builds the program and starts it on your display, or in a virtual display when there is none; in the
virtual display it saves a screenshot to build/screenshots/run.png and says where.
  --virtual   use a virtual display even when there is a display
  --keep      leave the program running in the virtual display: until you press Enter, or, when
              standard input is not a terminal, until the program ends
  --pictures  take the README's pictures instead, of this program and of the example product, in
              virtual displays: docs/serial-board.png and docs/example-board.png
  --help      show this help
EOF
}

virtual=false
keep=false
pictures=false
for option in "$@"; do
  case $option in
    --virtual) virtual=true ;;
    --keep) keep=true ;;
    --pictures) pictures=true ;;
    --help) usage; exit 0 ;;
    *) echo "run.sh: unknown option $option" >&2; usage >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Settings

if $pictures; then
  cmake --build build --target exampleio_settings zornix_simulator
  exec python3 scripts/docs_pictures.py build/app/Settings build/products/exampleio/Settings \
    "$PWD/build/tests/driver_stub/simulator"
fi

if [ -n "${DISPLAY:-}" ] && ! $virtual; then
  exec build/app/Settings
fi

source scripts/xsession.sh
start_virtual_display
build/app/Settings &
app=$!
xdotool search --sync --name '^Setup$' >/dev/null
# The instructions open shortly after start-up; the screenshot shows them.
xdotool search --sync --name '^Instructions' >/dev/null
mkdir -p build/screenshots
shot="$PWD/build/screenshots/run.png"
import -window root "$shot"
echo "Settings is running on the virtual display $DISPLAY; screenshot: $shot"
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
