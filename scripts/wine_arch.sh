# Sourced: how this machine's Wine runs each Windows build. Some kernels have no 32-bit emulation (a
# 32-bit program is refused with "Exec format error"); there the 32-bit Wine runs under qemu's user-mode
# emulator, in a namespace of its own (scripts/qemu_i386.sh).
wine_arch_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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

# Runs a command that starts a build folder's programs under Wine: as it is, or under qemu where they are
# 32-bit and the kernel runs no 32-bit programs. Everything the command starts runs there too.
#   with_wine_for <build folder> COMMAND [ARGUMENT...]
with_wine_for() {
  local build=$1
  shift
  if [ "$(wine_loader "$build")" = /usr/lib/wine/wine ] && ! runs_32bit_programs; then
    bash "$wine_arch_scripts/qemu_i386.sh" "$@"
  else
    "$@"
  fi
}
