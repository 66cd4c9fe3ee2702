#!/usr/bin/env bash
# Makes the 32-bit program's packages and checks them: the zip holds the built Settings.exe; the
# installer, run silently under Wine in the build's prefix, puts the same Settings.exe into Program
# Files with a Start-menu entry for it, and its uninstaller, run silently, takes both away.
#   windows_packages.sh <build folder>   (Settings built; the folder's Wine prefix made)
set -euo pipefail
build=$(cd "$1" && pwd)
built_exe="$build/app/Settings.exe"
packages="$build/packages"
rm -rf "$packages"
(cd "$build" && cpack -G ZIP -B packages >/dev/null && cpack -G NSIS -B packages >/dev/null)
zip=$(echo "$packages"/Settings-*-win32.zip)
installer=$(echo "$packages"/Settings-*-win32.exe)

fail() {
  echo "$*" >&2
  exit 1
}

unpacked="$packages/unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
zip_exe=$(echo "$unpacked"/*/Settings.exe)
cmp -s "$zip_exe" "$built_exe" || fail "$zip holds no Settings.exe equal to $built_exe: $(cmake -E tar tf "$zip")"

export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files (x86)/TESSARO Settings Program"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TESSARO Settings Program/TESSARO Settings Program.lnk"
# Each step is over once every Wine process has ended: the uninstaller finishes in a copy of itself. The
# installer is a 32-bit program, as NSIS makes every installer: where the kernel runs none, each step runs
# under qemu (scripts/qemu_i386.sh), with the wineserver it starts.
source "$(dirname "$0")/wine_arch.sh"
run_to_end() {
  with_wine_for "$build" wine "$@"
  wineserver -w
}

# What a failed run left installed would pass for the installer's work.
rm -rf "$folder" "$(dirname "$shortcut")"
run_to_end "$installer" /S
cmp -s "$folder/Settings.exe" "$built_exe" || fail "The installer did not install $built_exe into $folder"
[ -f "$shortcut" ] || fail "The installer made no Start-menu entry $shortcut"
grep -qa 'C:\\Program Files (x86)\\TESSARO Settings Program\\Settings.exe' "$shortcut" ||
  fail "The Start-menu entry does not start the installed Settings.exe"

run_to_end "$folder/Uninstall.exe" /S
[ ! -e "$folder" ] || fail "The uninstaller left $folder: $(ls -A "$folder")"
[ ! -e "$(dirname "$shortcut")" ] || fail "The uninstaller left the Start-menu folder $(dirname "$shortcut")"
echo "Packages: $zip holds Settings.exe; $installer installs and uninstalls it under Wine"
