"""The main window on a real screen: maximised, its menu bar, the board photograph centred, and the
two ways to end the program."""
import os
import unittest

from harness import CIRCLES, ProgramTestCase, board_centred, read_rgb

PHOTO = os.environ.get("BOARD_PHOTO", "")


class MainWindowTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        width, height, self.photo = read_rgb(PHOTO)
        self.assertEqual((width, height), (600, 288))

    def wait_for_centred_board(self, window, name):
        self.wait_for_screen(lambda shot: board_centred(shot, window, self.photo, CIRCLES.values()),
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
        maximised_width = window.geometry()[2]
        self.display.x("wmctrl", "-i", "-r", window.id, "-b", "remove,maximized_vert,maximized_horz")
        # The program puts a restored window back where it stood before (under Wine by a move of its own,
        # which may come after the window manager's): a size asked for before then would be undone.
        self.display.wait_for(lambda: "MAXIMIZED_VERT" not in window.states() and
                              window.geometry()[2] != maximised_width, what="restored")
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
