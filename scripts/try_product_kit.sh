#!/usr/bin/env bash
# Tries the product kit as a new product maker would, in a copy of this checkout so that nothing here
# changes: scripts/new_product.sh writes a relay board, which builds, passes the build's check and the
# end-to-end test every product gets, and runs from the run script; then a component left unpublished fails
# the build, naming its line.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
jobs=$(nproc)
copy=$(mktemp -d /tmp/product-kit.XXXXXX)
trap 'rm -rf "$copy"' EXIT
git ls-files -z | xargs -0 cp --parents -t "$copy"
cd "$copy"

bash scripts/new_product.sh products/relayboard "BRISKEL" "RB3"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_WERROR=ON -DSETTINGS_BENCH=OFF >/dev/null
cmake --build build -j "$jobs" --target relayboard_settings zornix_simulator
ctest --test-dir build -R '^e2e_product_relayboard$' --no-tests=error --output-on-failure
bash scripts/run.sh --product products/relayboard --virtual
if bash scripts/new_product.sh products/relayboard "BRISKEL" "RB3" 2>/dev/null; then
  echo "new_product.sh wrote over a product folder that exists" >&2
  exit 1
fi

sed -i '/PublishField("JumperPanel", JumperPanel);/d' products/relayboard/template.cpp
if output=$(cmake --build build -j "$jobs" --target relayboard_settings 2>&1); then
  echo "The build went on with a component its window class does not publish" >&2
  exit 1
fi
line=$(grep -n 'object JumperPanel: TRadioPanel' products/relayboard/template.desc | cut -d: -f1)
expected="products/relayboard/template.desc:$line:10: TMainForm publishes no field 'JumperPanel'"
if ! grep -qF "$expected" <<<"$output"; then
  echo "The build's check did not say: $expected" >&2
  echo "$output" >&2
  exit 1
fi
mkdir -p "$checkout/build/screenshots"
cp build/screenshots/run.png "$checkout/build/screenshots/product-kit-relayboard.png"
echo "The product kit's relay board builds, runs and passes its end-to-end test (build/screenshots/product-kit-relayboard.png);"
echo "a component left unpublished stops the build at its line."
