# Sourced: starts a virtual X display with a window manager when there is no display.
# Sets DISPLAY and registers clean-up of both on exit.
start_virtual_display() {
  local fd_file
  fd_file=$(mktemp)
  # -noreset: otherwise the server starts afresh whenever its last client leaves, and drops whoever is
  # connecting just then (openbox, as an xprop below quits).
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800x24}" -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$fd_file")"
  rm -f "$fd_file"
  # openbox runs its startup command once it listens for new windows; it claims the screen well before,
  # and a window mapped in between is never shown.
  openbox --startup "xprop -root -f _WM_READY 8s -set _WM_READY yes" >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do xprop -root _WM_READY 2>/dev/null | grep -q = && break; sleep 0.05; done
  trap 'kill $WM_PID $XVFB_PID 2>/dev/null || true' EXIT
}
