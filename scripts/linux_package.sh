#!/usr/bin/env bash
# Makes the Debian package and checks it: lintian finds no error; installed with apt-get, the program in
# /usr/bin passes the end-to-end smoke check (its main window with the photograph centred, and every
# window with the class its installed desktop entry names and the program's icon); removed, it leaves
# none of its files behind.
#   linux_package.sh <build folder>   (everything built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
packages="$build/packages"

fail() {
  echo "$*" >&2
  exit 1
}
# Runs a command and shows what it printed only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || fail "$* failed: $output"
}

rm -rf "$packages"
(cd "$build" && quietly cpack -G DEB -B packages)
deb=$(echo "$packages"/*.deb)
package=$(dpkg-deb -f "$deb" Package)
echo "$deb: $(stat -c %s "$deb") bytes, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"

lintian_status=0
report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$report" || true
((lintian_status == 0)) || fail "lintian finds errors in $deb"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt() {
  quietly "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -qq
}
# Removed however the checks end.
trap 'apt remove --purge "$package" || true' EXIT
apt install "$deb"
listed=$(dpkg-query -L "$package")
desktop_entry=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$listed")
(cd tests/e2e && SETTINGS_PROGRAM=/usr/bin/Settings DESKTOP_ENTRY="$desktop_entry" ICON_DIR="$PWD/../../app/icon" \
  BOARD_PHOTO="$PWD/../../products/usbserial/pictures/board.jpg" SCREENSHOT_DIR="$build/e2e-screenshots/installed" \
  PYTHONDONTWRITEBYTECODE=1 python3 -m unittest \
  test_main_window.MainWindowTest.test_opens_maximised_with_its_menu_and_the_board_centred test_start.IdentityTest)

apt remove --purge "$package"
trap - EXIT
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "$package is still $status after its removal"
left=()
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ] || { [ -d "$path" ] && [ -z "$(ls -A "$path")" ]; }; then left+=("$path"); fi
done <<<"$listed"
((${#left[@]} == 0)) || fail "removing $package left behind: ${left[*]}"
echo "$package installs, runs from /usr/bin, and goes without a trace"
