#!/usr/bin/env bash
# The serial board's web page loading in headless Chromium to its board painted, against a static page
# showing the same photograph centred under the same title, in interleaved pairs; and both pages'
# transferred size (gzip -9 of each file fetched).
#   bash bench/web/run.sh [pairs]
set -euo pipefail
cd "$(dirname "$0")/../.."
pairs=${1:-11}
bash scripts/deps.sh --web
cmake --preset web >/dev/null
cmake --build build-web >/dev/null
/usr/bin/python3 bench/web/loadtime.py build-web/pages/usbserial products/usbserial/pictures/board.jpg "$pairs"
