"""Draws a grid in the board's own coordinates over a screenshot of a product's main window, for placing
circles on its photograph: a line every 50 pixels of the photograph, labelled at its edges, and each circle's
rectangle (Left, Top, Width, Height) with its name, in the colour of its kind. The screenshot is taken of the
display (DISPLAY) once the photograph is seen whole, found there as the end-to-end tests find it.

Usage: board_grid.py <build's product index> <product folder> <grid picture>"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import products  # noqa: E402
from harness import Display, Screenshot, find_board_in, photo_matches, read_rgb  # noqa: E402

SPACING = 50
KIND_COLOURS = {"htOptions": "#4080ff", "htSettings": "#ffd700", "htCalibration": "#ff3030"}
LABEL = ["-stroke", "none", "-fill", "white", "-undercolor", "#000000a0", "-font", "DejaVu-Sans", "-pointsize", "11"]


def grid_commands(origin, size, circles):
    """ImageMagick's drawing arguments for the grid, its labels and the circles' rectangles."""
    bx, by = origin
    width, height = size
    lines = ["line {0},{1} {0},{2}".format(bx + x, by, by + height - 1) for x in range(0, width, SPACING)]
    lines += ["line {1},{0} {2},{0}".format(by + y, bx, bx + width - 1) for y in range(0, height, SPACING)]
    commands = ["-fill", "none", "-stroke", "#ffffffc0", "-strokewidth", "1", "-draw", " ".join(lines)]
    for circle in circles:
        l, t, w, h = circle.rect
        commands += ["-fill", "none", "-stroke", KIND_COLOURS.get(circle.kind, "white"), "-strokewidth", "2",
                     "-draw", "rectangle {},{} {},{}".format(bx + l, by + t, bx + l + w - 1, by + t + h - 1)]
        commands += LABEL + ["-annotate", "+{}+{}".format(bx + l + 3, by + t + 13), circle.name]
    commands += LABEL
    for x in range(0, width, SPACING):
        commands += ["-annotate", "+{}+{}".format(bx + x + 2, by - 4), str(x),
                     "-annotate", "+{}+{}".format(bx + x + 2, by + height + 13), str(x)]
    for y in range(0, height, SPACING):
        commands += ["-annotate", "+{}+{}".format(bx - 26, by + y + 11), str(y),
                     "-annotate", "+{}+{}".format(bx + width + 3, by + y + 11), str(y)]
    return commands


def board_seen_whole(screenshot, photo, circles):
    """Takes a screenshot; returns where the board stands on it when the photograph is drawn there one to one
    everywhere but under the circles."""
    subprocess.run(["import", "-window", "root", screenshot], check=True)
    shot = Screenshot.read(screenshot)
    origin = find_board_in(shot, (0, 0, shot.width, shot.height), photo)
    return origin if origin and photo_matches(shot, origin, photo, [c.rect for c in circles]) else None


def main(index, folder, grid):
    product = products.find(index, folder)
    _, _, photo = read_rgb(products.photo(product))
    circles = product.description.circles
    with tempfile.TemporaryDirectory() as work:
        screenshot = os.path.join(work, "screen.png")
        origin = Display.wait_for(lambda: board_seen_whole(screenshot, photo, circles),
                                  what="the board's photograph seen whole")
        _, size = product.description.board
        subprocess.run(["convert", screenshot] + grid_commands(origin, size, circles) + [grid], check=True)
    print("The board's top left corner is at {}, {} on the screen; the grid: {}".format(*origin, grid))


if __name__ == "__main__":
    main(*sys.argv[1:])
