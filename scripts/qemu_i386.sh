#!/usr/bin/env bash
# Runs a command on a machine whose kernel runs no 32-bit programs so that the 32-bit programs it starts
# run all the same: inside a user and mount namespace of its own, where the kernel hands every i386 ELF
# program to qemu's user-mode emulator (binfmt_misc, which kernels from 6.7 on keep per user namespace).
# Wine's 32-bit loader and every program it starts run so; the rest of the machine is left as it is.
#   qemu_i386.sh COMMAND [ARGUMENT...]
# The emulator is the static qemu-i386 of Debian's qemu-user from the release's backports (Debian 12's
# own, 7.2, takes most of a minute to start Wine and crashes in its text functions). It is fetched once
# into build-qemu-i386/, through an apt configuration of that folder's own; the machine's is left as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder="$root/build-qemu-i386"
emulator="$folder/qemu-i386"

fetch_emulator() {
  local codename apt_dir fetch
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "No VERSION_CODENAME in /etc/os-release: cannot tell which backports to take qemu from" >&2; exit 1; }
  apt_dir="$folder/apt"
  fetch="$folder/fetch"
  rm -rf "$apt_dir" "$fetch"
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$fetch"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-backports main" \
    >"$apt_dir/sources.list"
  local apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
    -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root"
    -o "Acquire::Languages=none" -qq)
  echo "Fetching qemu-i386 from Debian's qemu-user in $codename-backports"
  apt-get "${apt_options[@]}" update
  (cd "$fetch" && apt-get "${apt_options[@]}" download qemu-user)
  dpkg-deb --fsys-tarfile "$fetch"/qemu-user_*.deb | tar -x -C "$fetch" ./usr/bin/qemu-i386
  mv "$fetch/usr/bin/qemu-i386" "$emulator"
  rm -rf "$apt_dir" "$fetch"
  "$emulator" --version | sed -n 1p
}

[ -x "$emulator" ] || fetch_emulator

# The registration: ELF, 32-bit, little-endian, an executable or shared object (PIE programs, the loader
# itself) for the i386. Flags: P keeps the program's own argv[0], O hands the emulator the opened
# program, C takes the program's credentials, F opens the emulator now, so that it is found in any mount
# namespace and from any folder.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
registration=":qemu-i386:M::$magic:$mask:$emulator:POCF"

# The namespace's own root is this user: files the command writes are this user's, as outside.
exec unshare --user --map-root-user --mount -- bash -c '
  set -e
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || {
    echo "This kernel ($(uname -r)) keeps no binfmt_misc per user namespace (Linux 6.7 and later do):" \
      "the 32-bit programs cannot run here" >&2
    exit 1
  }
  printf "%s" "$1" >/proc/sys/fs/binfmt_misc/register
  shift
  exec "$@"' qemu_i386.sh "$registration" "$@"
