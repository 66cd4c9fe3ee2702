#!/usr/bin/env bash
# Builds the program (or reuses its build) and drives it with random user actions in a virtual display with
# a window manager, sampling its memory and windows every 500 actions (tests/e2e/soak.py says what fails).
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: bash scripts/soak.sh [--seed N] [ACTIONS]
Drives the program with ACTIONS random user actions (10000 unless given) in a virtual display. The seed is
printed at the start; --seed N replays a run. Screenshots of a failure and the list of actions go to
build/soak/.
EOF_USAGE
}

actions=10000
seed=
while (($#)); do
  case $1 in
    --seed)
      if (($# < 2)); then echo "soak.sh: --seed needs a number" >&2; usage >&2; exit 2; fi
      seed=$2
      shift ;;
    --help) usage; exit 0 ;;
    -*) echo "soak.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) actions=$1 ;;
  esac
  shift
done
if ! [[ $actions =~ ^[1-9][0-9]*$ ]] || ! [[ $seed =~ ^[0-9]*$ ]]; then
  echo "soak.sh: the number of actions and the seed are whole numbers" >&2
  usage >&2
  exit 2
fi

cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Settings
root=$PWD
rm -rf build/soak
cd tests/e2e
SETTINGS_PROGRAM="$root/build/app/Settings" BOARD_PHOTO="$root/products/usbserial/pictures/board.jpg" \
  SCREENSHOT_DIR="$root/build/soak" SOAK_ACTIONS=$actions SOAK_SEED=$seed PYTHONDONTWRITEBYTECODE=1 \
  python3 -m unittest soak
