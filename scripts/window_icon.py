#!/usr/bin/env python3
"""Checks a window's icons against the program's icon pictures.

Reads `xprop -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON` output on standard input: a list of
icons, each its width, height and that many ARGB pixels. Every icon must equal the picture of its size
in the given folder (settings-<size>.png, read through ImageMagick) as it is drawn: colour times alpha,
rounded (a toolkit may keep the icon premultiplied, and so give back a colour of a translucent pixel a
step off). The small (16) and large (32) ones the window class asks for must both be there.
    window_icon.py <icon folder> < xprop-output
"""
import subprocess
import sys


def premultiplied(argb):
    alpha = argb >> 24
    return (alpha,) + tuple(((argb >> shift & 0xFF) * alpha + 127) // 255 for shift in (16, 8, 0))


def main():
    folder = sys.argv[1]
    text = sys.stdin.read()
    if "=" not in text:
        sys.exit(f"the window has no icon: {text.strip()}")
    values = [int(v) for v in text.split("=", 1)[1].split(",")]
    sizes = []
    while values:
        width, height, values = values[0], values[1], values[2:]
        pixels, values = values[: width * height], values[width * height :]
        rgba = subprocess.run(["convert", f"{folder}/settings-{width}.png", "rgba:-"], check=True,
                              capture_output=True).stdout
        expected = [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] for i in range(0, len(rgba), 4)]
        if width != height or list(map(premultiplied, pixels)) != list(map(premultiplied, expected)):
            sys.exit(f"the window's {width} x {height} icon is not {folder}/settings-{width}.png")
        sizes.append(width)
    if sorted(sizes) != [16, 32]:
        sys.exit(f"the window has icons of sizes {sizes}, not 16 and 32")


if __name__ == "__main__":
    main()
