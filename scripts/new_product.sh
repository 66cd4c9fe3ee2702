#!/usr/bin/env bash
# Writes a new product that builds and runs at once: its description with one circle of each kind and
# their popups, its window class, its CMake call, a placeholder photograph of the board image's size, and
# its line in products/CMakeLists.txt.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: bash scripts/new_product.sh <folder> "<Maker>" "<Card>"
  <folder>  the product's new folder under products/, e.g. products/relayboard (lower-case letters,
            digits and _, starting with a letter); it must not exist yet
  <Maker>   the company named in the help and support windows, e.g. "BRISKEL"
  <Card>    the board's name in the captions and texts, e.g. "RB3"
Then build and run it:
  cmake -S . -B build -G Ninja && cmake --build build --target <name>_settings
  bash scripts/run.sh --product products/<name>
USAGE
}

if [ $# -ne 3 ]; then
  usage >&2
  exit 2
fi
folder=${1%/}
maker=$2
card=$3
cd "$(dirname "$0")/.."

name=${folder#products/}
if [ "$folder" != "products/$name" ] || ! [[ $name =~ ^[a-z][a-z0-9_]*$ ]]; then
  echo "new_product.sh: '$1' is not a folder products/<name> whose name has lower-case letters, digits and _ and starts with a letter" >&2
  exit 2
fi
if [ -e "$folder" ]; then
  echo "new_product.sh: $folder exists already; choose another folder" >&2
  exit 1
fi
for text in "$maker" "$card"; do
  if [ -z "$text" ] || [[ $text == *$'\n'* ]]; then
    echo "new_product.sh: the maker and the card are one line of text each" >&2
    exit 2
  fi
done

# The placeholder photograph is drawn by the project's own picture tools.
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target placeholderphoto >/dev/null

mkdir -p "$folder/pictures"
build/tools/placeholderphoto/placeholderphoto "$folder/pictures/board.jpg" "$maker" "$card"
# In a description a quote inside a string is written twice; the names go nowhere else unquoted.
shopt -u patsub_replacement 2>/dev/null || true
quoted_maker=${maker//\'/\'\'}
quoted_card=${card//\'/\'\'}
for template in scripts/product_kit/*.in; do
  text=$(<"$template")
  text=${text//@FOLDER@/$name}
  if [[ $template == *.desc.in ]]; then
    text=${text//@MAKER@/$quoted_maker}
    text=${text//@CARD@/$quoted_card}
  else
    text=${text//@MAKER@/$maker}
    text=${text//@CARD@/$card}
  fi
  out=$(basename "$template" .in)
  printf '%s\n' "$text" >"$folder/$out"
done
echo "add_subdirectory($name)" >>products/CMakeLists.txt

echo "Wrote $folder: template.desc, template.h, template.cpp, CMakeLists.txt and pictures/board.jpg, and its line in products/CMakeLists.txt."
echo "Build and run it:"
echo "  cmake --build build --target ${name}_settings"
echo "  bash scripts/run.sh --product $folder"
