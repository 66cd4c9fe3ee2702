"""Save Picture and Print on the real screen: the file dialog and the print dialog driven by keys, the saved
picture equal to what the screen shows of the board, and the printed page (to a PDF file) showing the board
and the serial popup's pinout."""
import os
import subprocess
import tempfile
import unittest

from harness import TITLES, UNDER_WINE, BoardTestCase, read_rgb, screenshot_path


def mean_difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / max(1, len(a))


def green_box(width, height, rgb):
    """Where the board's green begins in a picture: its leftmost column and top row."""
    xs, ys = [], []
    for y in range(0, height, 2):
        row = rgb[3 * y * width:3 * (y + 1) * width]
        for x in range(0, width, 2):
            r, g, b = row[3 * x:3 * x + 3]
            if g > 90 and g > r + 30 and g > b + 30:
                xs.append(x)
                ys.append(y)
    return min(xs), min(ys)


def sparse(width, rgb, x, y, w, h, step=6):
    """Every `step`th pixel of a block, across and down."""
    return bytes(v for row in range(0, h, step) for col in range(0, w, step)
                 for v in rgb[3 * ((y + row) * width + x + col):3 * ((y + row) * width + x + col) + 3])


def best_match(width, rgb, near, expected, w, h, reach=16):
    """The place within `reach` of `near` where the picture looks most like `expected` (a sparse block
    of w x h), and how far it is from it there (mean difference per channel)."""
    return min((mean_difference(sparse(width, rgb, near[0] + dx, near[1] + dy, w, h), expected), (near[0] + dx, near[1] + dy))
               for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1))[::-1]


def block(width, rgb, x, y, w, h):
    return b"".join(rgb[3 * ((y + row) * width + x):3 * ((y + row) * width + x + w)] for row in range(h))


class PictureTest(BoardTestCase):
    def setUp(self):
        # A home of its own, empty: the dialogs start there, and no name there completes what is typed.
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.program_env = {"HOME": self.folder.name}
        super().setUp()

    def test_save_picture_writes_the_board_as_the_screen_shows_it(self):
        path = os.path.join(self.folder.name, "board.png")
        # Its shortcut, Ctrl+S, from the main window; Print below through the menu.
        self.activate_main()
        self.key("ctrl+s")
        dialog = self.program.window("Save Picture")
        dialog.wait_active()
        self.shot("save-dialog")
        # The name field has the focus with the suggested name in it, in the folder the dialog starts in: the
        # home folder on Linux, the current one under Wine, where the whole path is typed (Wine's own drive
        # for the root of the Unix file system).
        self.key("ctrl+a")
        self.display.x("xdotool", "type", "Z:" + path.replace("/", "\\") if UNDER_WINE else "board.png")
        self.key("Return")
        self.display.wait_for(lambda: os.path.exists(path), what="the picture saved")
        self.program.wait_hidden("Save Picture")
        screen = self.screen()
        width, height, rgb = read_rgb(path)
        self.assertEqual((width, height), (600, 288))
        subprocess.run(["cp", path, screenshot_path(self.case_name() + "-saved.png")], check=True)
        self.assertEqual(rgb, screen.block(self.origin[0], self.origin[1], 600, 288),
                         "the saved picture differs from the board on the screen")
        self.assertEqual([name for name in os.listdir(self.folder.name) if "board" in name], ["board.png"])

    @unittest.skipIf(UNDER_WINE, "Wine has no printer of its own here; the Windows unit tests print through "
                     "Wine's PostScript driver to a file")
    def test_print_to_a_pdf_file_shows_the_board_and_the_pinout(self):
        serial = self.open_option(TITLES.index("Serial Connector"))
        sx, sy, _, _ = serial.geometry()
        screen = self.shot("printed-view")
        # Qt's dialog prints to a PDF file named after the job in the home folder when no printer is set up.
        path = os.path.join(self.folder.name, "Setup.pdf")
        self.activate_main()
        self.open_menu("alt+f", "file-menu")
        self.key("p")
        dialog = self.program.window("Print")
        dialog.wait_active()
        self.shot("print-dialog")
        self.key("Return")
        self.program.wait_hidden("Print")

        def written_whole():
            if not os.path.exists(path):
                return False
            with open(path, "rb") as pdf:
                return b"%%EOF" in pdf.read()[-64:]
        self.display.wait_for(written_whole, what="the PDF written whole")
        info = subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True).stdout
        self.assertIn("Pages:           1", info)
        page = os.path.join(self.folder.name, "page")
        subprocess.run(["pdftoppm", "-r", "96", "-png", "-singlefile", path, page], check=True, timeout=60)
        subprocess.run(["cp", page + ".png", screenshot_path(self.case_name() + "-page.png")], check=True)
        width, height, rgb = read_rgb(page + ".png")
        self.assertGreater(width, height, "a picture wider than tall is printed on a landscape page")
        # On paper the board has its size on screen, and looks as it does there.
        shown_board = sparse(screen.width, screen.rgb, self.origin[0], self.origin[1], 600, 288)
        (bx, by), difference = best_match(width, rgb, green_box(width, height, rgb), shown_board, 600, 288)
        self.assertLess(difference, 12, "the printed board differs from the screen's")
        # The popup stands where it stands on screen beside the board, its pinout drawn as the screen shows it.
        px, py = bx + sx - self.origin[0], by + sy - self.origin[1]
        pinout = (20, 30, 60, 150)  # the DB9 page's pin list in the popup
        printed = block(width, rgb, px + pinout[0], py + pinout[1], pinout[2], pinout[3])
        shown = screen.block(sx + pinout[0], sy + pinout[1], pinout[2], pinout[3])
        self.assertTrue(any(v < 80 for v in printed), "no text printed where the pinout stands")
        self.assertLess(mean_difference(printed, shown), 40)


if __name__ == "__main__":
    unittest.main()
