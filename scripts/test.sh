#!/usr/bin/env bash
# Builds and runs every test: unit and end-to-end tests, a product made with the product kit, the run
# script's options, a soak of random user actions, the Debian package installed, run and removed, the
# unit tests again under address and undefined-behaviour sanitizers, a short run of each fuzz target over
# its seeds (most of them taken from Debian's packages), and the unit tests cross-built for 64- and 32-bit
# Windows, run under Wine, the Windows program started under Wine, its packages installed and uninstalled
# there, the end-to-end tests of the 64- and 32-bit Windows programs under Wine, and the web page in
# headless Chromium. On a machine whose kernel runs no 32-bit programs, the 32-bit ones run under qemu's
# user-mode emulator (scripts/qemu_i386.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
source scripts/wine_arch.sh
if ! runs_32bit_programs; then
  echo "This machine's kernel runs no 32-bit programs: the 32-bit Windows programs run under qemu-i386."
fi

echo "== Build and test (unit and end-to-end)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The program as it ships guards its stack and checks its string and memory functions' sizes.
hardening-check --nobindnow --nocfprotection build/app/Settings

echo "== A new product from the product kit"
bash scripts/try_product_kit.sh

echo "== The run script"
(cd tests/e2e && PYTHONDONTWRITEBYTECODE=1 python3 -m unittest test_run_script)

echo "== Soak: 500 random user actions"
bash scripts/soak.sh --seed 1 500

echo "== Debian package"
bash scripts/linux_package.sh build

echo "== Unit tests under address and undefined-behaviour sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSETTINGS_SANITIZE=ON -DSETTINGS_WITH_QT=OFF \
  -DSETTINGS_BENCH=OFF -DSETTINGS_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize -L unit --output-on-failure -j "$jobs"

echo "== Fuzz targets"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSETTINGS_FUZZ=ON -DSETTINGS_WITH_QT=OFF -DSETTINGS_BENCH=OFF -DSETTINGS_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure

echo "== Windows unit tests under Wine"
# The tests of the native widgetset make real windows: Wine needs a display for them.
source scripts/xsession.sh
start_virtual_display 1280x800x24
# A persistent wineserver for $WINEPREFIX; one left by an interrupted run is stopped first, since a second
# one refuses to start.
start_wineserver() {
  wineserver -k 2>/dev/null || true
  wineserver -p
}
# Each build runs its tests in a Wine prefix of its own (the emulator its toolchain file names; made once
# by tests/e2e/wine.py: the crash dialog off, so a crashing test fails at once, and the programs' font),
# with one persistent wineserver for the whole run instead of one per test process.
# The wineserver is a 64-bit program in either case; what the loader starts runs where with_wine_for puts it.
windows_unit_tests() {
  local dir=$1 loader
  loader=$(wine_loader "$dir")
  with_wine_for "$dir" env E2E_WINE="$loader" E2E_WINE_PREFIX="$PWD/$dir/wine" python3 tests/e2e/wine.py
  export WINEPREFIX="$PWD/$dir/wine" WINEDEBUG=-all
  start_wineserver
  # Wine's services started once, before ctest starts test programs in parallel: two programs starting
  # them at once on a fresh server can leave one waiting past the test listing's timeout.
  with_wine_for "$dir" "$loader" wineboot --init
  local status=0
  # A 64-bit Wine given a 32-bit program exits 0 without running it: no test found is a failure.
  with_wine_for "$dir" ctest --test-dir "$dir" -L unit --no-tests=error --output-on-failure -j "$jobs" || status=$?
  wineserver -k || true
  return "$status"
}
for preset in windows-x64 windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build-$preset" -j "$jobs" --target unit_tests win32_unit_tests
  windows_unit_tests "build-$preset"
done

echo "== Windows program"
# The 32-bit release runs alone: a PE32 GUI program that imports nothing but the system's own DLLs (the
# accessibility ones, oleacc and oleaut32, it loads from the system folder when a screen reader asks;
# ADVAPI32 gives the stack guard its random value).
cmake --build build-windows-x86 -j "$jobs" --target Settings
release_exe=build-windows-x86/app/Settings.exe
headers=$(i686-w64-mingw32-objdump -p "$release_exe")
foreign=$(grep 'DLL Name:' <<<"$headers" | grep -viE ' (kernel32|user32|gdi32|comctl32|msvcrt|ole32|advapi32)\.dll$' || true)
if ! grep -q 'Magic.*(PE32)$' <<<"$headers" || ! grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || [ -n "$foreign" ]; then
  echo "$release_exe is not a PE32 GUI program that imports only system DLLs:" >&2
  grep -E 'Magic|Subsystem|DLL Name' <<<"$headers" >&2
  exit 1
fi
# The release stays within 2 MB.
release_limit=2000000
release_size=$(stat -c %s "$release_exe")
if [ "$release_size" -gt "$release_limit" ]; then
  echo "$release_exe is $release_size bytes, over the release's limit of $release_limit bytes (2 MB);" \
    "its linker map, $release_exe.map, tells what each library and object adds" >&2
  exit 1
fi
echo "$release_exe: $release_size bytes (at most $release_limit)"
# Both Windows programs are hardened as the Linux one. They are stripped, but the linker's map lists the
# library members it took in, each under the first reference that took it: the stack guard's failure
# handler and a checked memory or string function (__memcpy_chk and its kind), each for a reference from
# the program's own code (a path in the build folder, where the libraries' are absolute).
windows_hardened() {
  local map=$1
  called_by_the_program() {
    grep -Eq "^ +[^/ ][^ ]* \(_?$1\)\$" "$map"
  }
  if ! called_by_the_program __stack_chk_fail || ! called_by_the_program '__[a-z]+_chk'; then
    echo "The program of $map is not hardened: its own code calls no __stack_chk_fail or no checked function (__memcpy_chk)" >&2
    return 1
  fi
}
cmake --build build-windows-x64 -j "$jobs" --target Settings
for build in build-windows-x86 build-windows-x64; do
  windows_hardened "$build/app/Settings.exe.map"
done
# It starts under Wine (in the prefix of its unit tests, which has its font) and shows its main window
# and the instructions; the screen is kept in build-windows-x86/screenshots/settings.png.
export WINEPREFIX="$PWD/build-windows-x86/wine" WINEDEBUG=-all
start_wineserver
with_wine_for build-windows-x86 "$(wine_loader build-windows-x86)" "$release_exe" &
settings_pid=$!
# A minute at most, as the end-to-end tests allow a start (tests/e2e/harness.py: STARTUP_TIMEOUT).
for _ in $(seq 600); do xdotool search --name '^Instructions' >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p build-windows-x86/screenshots
import -window root build-windows-x86/screenshots/settings.png
shown=$(wmctrl -l)
# Wine hands the window class's icons to the window manager as they are.
main_window=$(xdotool search --name '^Setup$' 2>/dev/null | head -1 || true)
window_icon=$(xprop -id "${main_window:-0}" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON 2>&1 || true)
wineserver -k || true
wait "$settings_pid" || true
if ! grep -q ' Setup$' <<<"$shown" || ! grep -q ' Instructions' <<<"$shown"; then
  echo "Settings.exe did not show its main window and instructions under Wine; windows: $shown" >&2
  exit 1
fi
python3 scripts/window_icon.py app/icon <<<"$window_icon"
echo "Settings.exe shows its windows, with the program's icon, under Wine: build-windows-x86/screenshots/settings.png"

echo "== Windows packages"
bash scripts/windows_packages.sh build-windows-x86

echo "== Windows end-to-end tests under Wine"
# The Linux end-to-end suites against each Windows build's Settings.exe, the calibration program and the
# example product with the board simulator, the 32-bit release's under Debian's 32-bit Wine, in the build's
# Wine prefix, each display with a wineserver of its own; screenshots in build-windows-*/e2e-screenshots/.
# A program Wine does not run shows no window: its test fails. A screen reader's view is read by a client
# of the tests' own.
for build in build-windows-x86 build-windows-x64; do
  cmake --build "$build" -j "$jobs" --target Settings calibration_app exampleio_settings zornix_simulator windowinfo \
    accessibleclient
  with_wine_for "$build" ctest --test-dir "$build" -L e2e-wine --no-tests=error --output-on-failure
done

echo "== Web page in headless Chromium"
# The serial board's page built with emscripten (the web preset; its first configure fetches libjpeg-turbo's
# source and the first build compiles it), served on 127.0.0.1 and checked in headless Chromium through
# Selenium; screenshots in build-web/e2e-screenshots/.
bash scripts/deps.sh --web
cmake --preset web >/dev/null
cmake --build build-web -j "$jobs"
ctest --test-dir build-web -L e2e-web --no-tests=error --output-on-failure
