#!/usr/bin/env bash
# Builds the fuzz targets' seeds from files that other projects wrote: Debian's packages, fetched with
# `apt-get download` and unpacked with `dpkg-deb -x`. Each target gets a folder DIR/<target> of the files it
# reads (the ones up to 64 KiB, so that a run spends its time on many inputs rather than a few large ones),
# and DIR/<target>.dict where a package ships a dictionary for its format. Nothing of it is kept in the
# sources. When DIR already holds what this list of packages makes, it does nothing.
#   scripts/fuzz_corpora.sh DIR
set -euo pipefail
dest=${1:?usage: scripts/fuzz_corpora.sh DIR}

packages=(
  afl++-doc            # a fuzzer's small RTF, JPEG and BMP test cases, and dictionaries for those formats
  cxref-doc            # RTF that a documentation generator wrote
  sc3-plugins-language # RTF help files written with a word processor
  gdk-pixbuf-tests     # an image library's JPEG and BMP test files, broken ones among them
  golang-1.19-src      # a decoder's JPEG test files: baseline and progressive, each chroma subsampling, grey, CMYK, cut short
  lazarus-src-2.2      # the form files (.lfm) of an IDE's sources and examples
)
stamp="$dest/packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then
  echo "Fuzz seeds from Debian's packages are in $dest"
  exit 0
fi

work="$dest.work"
rm -rf "$work" "$dest"
mkdir -p "$work/debs" "$work/unpacked"
apt_options=()
# apt drops to its own user to download, who cannot write into a folder of root's.
[ "$(id -u)" -ne 0 ] || apt_options=(-o APT::Sandbox::User=root)
download() { (cd "$work/debs" && apt-get "${apt_options[@]}" download -q "${packages[@]}" >/dev/null); }
if ! download; then
  # A machine whose package lists were never fetched knows none of the packages.
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  download
fi
for deb in "$work"/debs/*.deb; do
  dpkg-deb -x "$deb" "$work/unpacked/$(dpkg-deb -f "$deb" Package)"
done

# seeds TARGET PATTERN...: copies the files whose names match, each named after its package and path.
seeds() {
  local target=$1
  shift
  local names=()
  for pattern in "$@"; do names+=(-o -iname "$pattern"); done
  mkdir -p "$work/$target"
  (cd "$work/unpacked" && find . -type f -size -65k \( "${names[@]:1}" \) -print0) |
    while IFS= read -r -d '' file; do
      name=${file#./}
      cp "$work/unpacked/$file" "$work/$target/${name//[\/ ]/_}"
    done
  echo "$target: $(find "$work/$target" -type f | wc -l) seeds"
}
seeds fuzz_picture '*.jpg' '*.jpeg' '*.bmp'
seeds fuzz_rtf '*.rtf'
seeds fuzz_description_syntax '*.lfm'
dictionaries="$work/unpacked/afl++-doc/usr/share/doc/afl++-doc/afl/dictionaries"
cat "$dictionaries/jpeg.dict" "$dictionaries/bmp.dict" >"$work/fuzz_picture.dict"
zcat "$dictionaries/rtf.dict.gz" >"$work/fuzz_rtf.dict"

rm -rf "$work/debs" "$work/unpacked"
echo "${packages[*]}" >"$work/packages"
mv "$work" "$dest"
echo "Fuzz seeds from Debian's packages are in $dest"
