# Sourced: which Windows builds this machine's Wine can run. Some kernels have no 32-bit emulation (a
# 32-bit program is refused with "Exec format error"); Wine there runs only 64-bit Windows programs.
runs_32bit_programs() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

# Wine's loader for a build folder's programs: the 64-bit one for build-windows-x64, the 32-bit one otherwise.
wine_loader() {
  case "$1" in
    *x64*) echo /usr/lib/wine/wine64 ;;
    *) echo /usr/lib/wine/wine ;;
  esac
}
