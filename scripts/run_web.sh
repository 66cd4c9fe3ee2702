#!/usr/bin/env bash
# scripts/run.sh --web: builds a product's web page and serves it on 127.0.0.1. Without a display (or
# virtual=true) it saves a screenshot taken by headless Chromium and stops, unless keep=true.
# Usage: bash scripts/run_web.sh <product folder> <virtual> <keep>
set -euo pipefail
folder=$1 virtual=$2 keep=$3
cd "$(dirname "$0")/.."
product=$(basename "$folder")
bash scripts/deps.sh --web
cmake --preset web >/dev/null
cmake --build build-web
page=build-web/pages/$product
if [ ! -f "$page/index.html" ]; then
  echo "run.sh: $folder holds no product of the web build" >&2
  exit 2
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url="http://127.0.0.1:$port/"
# Serving once the port answers.
until python3 -c "import urllib.request, sys; urllib.request.urlopen(sys.argv[1])" "$url" 2>/dev/null; do
  kill -0 "$server" 2>/dev/null || { echo "run.sh: the web server did not start" >&2; exit 1; }
done
echo "The $product page is served at $url"

if [ -z "${DISPLAY:-}" ] || [ "$virtual" = true ]; then
  mkdir -p build-web/screenshots
  shot=$PWD/build-web/screenshots/run.png
  /usr/bin/python3 scripts/web_screenshot.py "$url" "$shot"
  echo "Screenshot of the page in headless Chromium: $shot"
  [ "$keep" = true ] || exit 0
fi
if [ -t 0 ]; then
  read -r -p "Press Enter to stop serving it. " || true
else
  echo "Served until this script is stopped."
  wait "$server"
fi
