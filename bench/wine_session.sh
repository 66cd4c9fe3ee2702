# Sourced by the benchmarks that run Windows programs under Wine.

# start_wine_session <windows-build>: the build's Wine prefix (made if new), a virtual display with a
# window manager, and one persistent wineserver for the whole benchmark, all ended on exit. Sets `loader`,
# the Wine loader for the build's programs; run them through with_wine_for.
start_wine_session() {
  local windows=$1
  source scripts/wine_arch.sh
  source scripts/xsession.sh
  loader=$(wine_loader "$windows")
  export WINEPREFIX="$PWD/$windows/wine" WINEDEBUG=-all
  with_wine_for "$windows" env E2E_WINE="$loader" E2E_WINE_PREFIX="$WINEPREFIX" python3 tests/e2e/wine.py
  start_virtual_display
  export -n WAYLAND_DISPLAY 2>/dev/null || true
  wineserver -k 2>/dev/null || true  # one left by a run cut short
  wineserver -p
  trap 'wineserver -k || true; kill $WM_PID $XVFB_PID 2>/dev/null || true' EXIT
}
