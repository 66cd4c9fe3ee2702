"""The main window on a real screen: maximised, its menu bar, the board photograph centred, and the
two ways to end the program."""
import os
import unittest

from harness import ProgramTestCase, find_board, photo_matches, read_rgb

PHOTO = os.environ.get("BOARD_PHOTO", "")


class MainWindowTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        width, height, self.photo = read_rgb(PHOTO)
        self.assertEqual((width, height), (600, 288))

    def client_top(self, shot, window):
        """The first white row below the menu bar: the top of the client area, or None."""
        x, y, w, h = window.geometry()
        for row in range(y, y + 60):
            if all(shot.pixel(px, row) == (255, 255, 255) for px in range(x + 2, x + 200, 7)):
                return row
        return None

    def board_centred(self, shot, window):
        """The photograph is drawn one to one, centred on the window's outer size (frame, caption and menu bar
        included)."""
        found = find_board(shot, window, self.photo)
        top = self.client_top(shot, window)
        if not found or top is None or not photo_matches(shot, found, self.photo):
            return False
        x, y, w, h = window.geometry()
        ox, oy, ow, oh = window.outer()
        return (found[0] - x, found[1] - top) == ((ow - 600) // 2, (oh - 288) // 2)

    def wait_for_centred_board(self, window, name):
        self.wait_for_screen(lambda shot: self.board_centred(shot, window),
                             "the photograph drawn one to one and centred", name)

    def test_opens_maximised_with_its_menu_and_the_board_centred(self):
        window = self.program.window("Setup")
        self.display.wait_for(lambda: "MAXIMIZED_VERT" in window.states(), what="maximised")
        self.assertIn("MAXIMIZED_HORZ", window.states())
        self.dismiss_help()
        self.wait_for_centred_board(window, "maximised")
        # The menu bar: File, Options (the circles), Help; Alt+H opens "&Help" with its two entries.
        self.open_menu("alt+h", "help-menu")
        self.key("Escape")

    def test_recentres_the_board_after_a_resize(self):
        window = self.program.window("Setup")
        self.display.wait_for(lambda: "MAXIMIZED_VERT" in window.states(), what="maximised")
        self.display.x("wmctrl", "-i", "-r", window.id, "-b", "remove,maximized_vert,maximized_horz")
        self.display.x("wmctrl", "-i", "-r", window.id, "-e", "0,40,30,901,703")
        self.display.wait_for(lambda: window.geometry()[2] == 901, what="resized")
        self.dismiss_help()
        self.wait_for_centred_board(window, "resized")

    def test_alt_f_e_ends_the_program(self):
        self.program.window("Setup")
        self.dismiss_help()
        self.open_menu("alt+f", "file-menu")
        self.key("e")
        self.assertTrue(self.program.ended(), "File, Exit did not end the program")

    def test_the_close_box_ends_the_program(self):
        window = self.program.window("Setup")
        self.display.x("wmctrl", "-i", "-c", window.id)
        self.assertTrue(self.program.ended(), "the close box did not end the program")


if __name__ == "__main__":
    unittest.main()
