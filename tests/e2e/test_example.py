"""The example I/O board's program on the real screen with the board simulator as its driver library: the
card list at start and from the File menu, and a calibration run whose channel lines change every 100 ms,
with the pulled card's prompt answered Retry (the run goes on) and Cancel (the Start buttons come back); the
run goes on while the window system holds a menu open or a caption, and the prompt belongs to the main
window when another program is active."""
import os
import shutil
import subprocess
import tempfile
import unittest

import wine
from harness import HELP, UNDER_WINE, ProgramTestCase, find_board, read_rgb

MAIN = "Setup - example product"
CARDS = "EXAMPLE QIO4 Cards installed"
PROMPT = "Total A/D failure"
# Circles on the photograph (left, top, width, height) and the colour of their kind.
CIRCLES = {"Base Address Switch": (166, 128, 108, 72), "Jumpers A and B": (46, 64, 64, 66),
           "Jumpers C and D": (436, 64, 64, 66), "IRQ Jumper": (308, 134, 84, 56),
           "A/D Calibration": (218, 56, 88, 68), "LEDs": (96, 226, 176, 50)}
YELLOW, RED, BLUE = (1, 1, -1), (1, -1, -1), (-1, -1, 1)


def shift(shot, photo, origin, circle):
    """How far the screen has moved the photograph's red, green and blue under a circle, summed."""
    l, t, w, h = circle
    total = [0, 0, 0]
    for row in range(t, t + h):
        line = shot.block(origin[0] + l, origin[1] + row, w, 1)
        expected = photo[(row * 600 + l) * 3:(row * 600 + l + w) * 3]
        for i in range(len(line)):
            total[i % 3] += line[i] - expected[i]
    return tuple(total)


def differing_box(before, after):
    """The smallest rectangle (x, y, width, height) that holds every pixel that differs between two
    screenshots, or None when they are the same."""
    row_bytes = 3 * before.width
    rows = [y for y in range(before.height)
            if before.rgb[y * row_bytes:(y + 1) * row_bytes] != after.rgb[y * row_bytes:(y + 1) * row_bytes]]
    if not rows:
        return None
    columns = [x for x in range(before.width)
               if any(before.pixel(x, y) != after.pixel(x, y) for y in rows)]
    return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1


class ExampleProductTest(ProgramTestCase):
    # Off the board. In the middle of the screen the pointer would stand on the A/D Calibration circle once
    # the board shows, and its popup would open by itself, close under the instructions and open again
    # when they close.
    pointer_at_start = (5, 5)

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.pulled = os.path.join(folder.name, "pulled")
        program, simulator = os.environ.get("EXAMPLE_PROGRAM", ""), os.environ.get("ZORNIX_SIMULATOR", "")
        if UNDER_WINE:
            # The loader looks for the driver library in the program's folder first: a copy of the program
            # in a folder of the test's own, with the simulator beside it. Wine hands the program the Unix
            # environment as it is, so the file is named as the program names files.
            self.program_path = shutil.copy(program, folder.name)
            shutil.copy(simulator, folder.name)
            self.program_env = {"ZORNIX_SIM_PULLED": wine.windows_path(self.pulled)}
        else:
            # Found through the loader's search path, as a library installed in the system's folders is.
            self.program_path = program
            self.program_env = {"LD_LIBRARY_PATH": os.path.dirname(simulator), "ZORNIX_SIM_PULLED": self.pulled}
        self.program_env["ZORNIX_SIM_CARDS"] = "2"
        super().setUp()
        self.addCleanup(self.plug_card)

    def pull_card(self):
        open(self.pulled, "wb").close()

    def plug_card(self):
        if os.path.exists(self.pulled):
            os.remove(self.pulled)

    def close_card_list_and_help(self):
        """Closes the card list and the instructions, which open by themselves, and activates the main
        window again."""
        self.close_window(CARDS)
        self.close_window(HELP)
        main = self.program.window(MAIN)
        x, y, _, _ = main.geometry()
        self.click(x + 30, y + 60)
        main.wait_active()

    def test_circles_are_drawn_in_their_colours_twins_light_together_and_each_kind_has_its_menu(self):
        self.close_card_list_and_help()
        main = self.program.window(MAIN)
        _, _, photo = read_rgb(os.environ.get("EXAMPLE_PHOTO", ""))
        start = self.wait_for_screen(lambda shot: find_board(shot, main, photo), "the board", "start")
        origin = find_board(start, main, photo)
        for title, colour in (("Base Address Switch", YELLOW), ("Jumpers A and B", YELLOW), ("IRQ Jumper", YELLOW),
                              ("A/D Calibration", RED), ("LEDs", BLUE)):
            moved = shift(start, photo, origin, CIRCLES[title])
            self.assertEqual(tuple((m > 0) - (m < 0) for m in moved), colour, "{}: {}".format(title, moved))

        def block(shot, title):
            l, t, w, h = CIRCLES[title]
            return shot.block(origin[0] + l, origin[1] + t, w, h)
        l, t, w, h = CIRCLES["Jumpers C and D"]
        self.move(origin[0] + l + w // 2, origin[1] + t + h // 2)
        self.program.window("Port Direction Jumpers").wait_active()
        lit = self.wait_for_screen(lambda shot: all(block(shot, twin) != block(start, twin)
                                                    for twin in ("Jumpers A and B", "Jumpers C and D")),
                                   "both twin circles lit", "twins-lit")
        self.assertEqual(block(lit, "IRQ Jumper"), block(start, "IRQ Jumper"))
        self.assertEqual(len(self.program.visible_windows("Port Direction Jumpers")), 1, "the twins share one popup")
        self.move(origin[0] + 130, origin[1] + 200)  # off every circle and the popup
        self.program.wait_hidden("Port Direction Jumpers")

        # The groups in their order, each entry where its circle was placed.
        for keys, downs, title in (("alt+s", 2, "IRQ Jumper"), ("alt+c", 1, "Reference Trim"), ("alt+o", 0, "I/O Ports")):
            main.wait_active()
            self.open_menu(keys, name="menu-" + keys)
            for _ in range(downs):
                self.key("Down")
            self.key("Return")
            popup = self.program.window(title)
            popup.wait_active()
            self.display.x("wmctrl", "-i", "-c", popup.id)
            self.program.wait_hidden(title)
            x, y, _, _ = main.geometry()
            self.click(x + 30, y + 60)

    def test_the_card_list_opens_at_start_and_from_the_file_menu(self):
        self.program.window(CARDS)
        self.close_card_list_and_help()
        before = self.screen()
        with_menu = self.open_menu("alt+f", name="file-menu")
        self.key("Return")  # the first entry: Display EXAMPLE QIO4 Cards Installed
        cards = self.program.window(CARDS)
        self.wait_painted(cards, before, with_menu, name="card-list")
        cards.wait_active()

    def open_calibration(self):
        """Opens the A/D Calibration popup from the Calibration menu, finds its channel list (`self.lines`) and
        its Start button's caption (`self.caption`) on the screen, and returns the screenshot that shows it
        before any run."""
        self.close_card_list_and_help()
        before = self.screen()
        with_menu = self.open_menu("alt+c")  # the "&Calibration" group holds the red circles
        self.key("Return")  # A/D Calibration
        popup = self.program.window("A/D Calibration")
        idle = self.wait_painted(popup, before, with_menu)
        x, y, _, _ = popup.geometry()
        self.lines, self.caption = (x + 8, y + 8, 241, 73), (x + 92 + 4, y + 88 + 4, 73 - 8, 25 - 8)
        self.start_button = (x + 92 + 36, y + 88 + 12)
        return idle

    def wait_for_step(self, since, what, name=None):
        """Waits for a calibration step to show channel lines other than those of the screenshot `since`, and
        returns the screenshot that shows them."""
        return self.wait_for_change(self.lines, since, what, name)

    def start_calibration(self):
        """Opens the A/D Calibration popup and starts a run with its Start button; returns the screenshot of the
        popup before the run and the one of the run's second step, from which on only the lines change."""
        idle = self.open_calibration()
        self.click(*self.start_button)
        self.move(5, 5)  # off the button, so that it looks as it did before once it says Start again
        first = self.wait_for_step(idle, "the channel lines of the first step")
        return idle, self.wait_for_step(first, "the channel lines of the second step", "running")

    def test_a_calibration_run_updates_its_lines_and_the_pulled_card_prompt_retries_and_cancels(self):
        idle, running = self.start_calibration()
        later = self.wait_for_step(running, "the channel lines of a later step", "running-later")
        changed = differing_box(running, later)
        self.assertIsNotNone(changed)
        cx, cy, cw, ch = changed
        lx, ly, lw, lh = self.lines
        self.assertTrue(lx <= cx and ly <= cy and cx + cw <= lx + lw and cy + ch <= ly + lh,
                        "screenshots of a run differ outside the list: {}".format(changed))

        self.pull_card()
        prompt = self.program.window(PROMPT)
        failed = self.wait_painted(prompt, later, name="pulled-prompt")
        prompt.wait_active()
        self.plug_card()
        self.key("alt+r")  # Retry
        self.program.wait_hidden(PROMPT)
        self.wait_for_step(failed, "the run going on after Retry")
        self.pull_card()
        self.program.window(PROMPT).wait_active()
        self.key("Escape")  # Cancel
        self.program.wait_hidden(PROMPT)
        self.wait_for_block(self.caption, idle.block(*self.caption), "the Start button back", "ended")
        self.assertEqual(len(self.program.visible_windows(PROMPT)), 0)

    def test_a_run_goes_on_while_the_window_system_holds_a_menu_or_a_caption(self):
        """The loops a window system runs on its own (on Windows: a menu tracked, a window moved) keep the
        program's timers going: the lines change twice while each is held."""
        self.start_calibration()
        main, popup = self.program.window(MAIN), self.program.window("A/D Calibration")
        popup.wait_active()  # the main menu's access keys work from the popup too
        x, y, w, h = main.geometry()
        # "&File" in the menu bar: at the top of the window's inside, where Wine's inside is the client area
        # alone (another process is not told a window's menu bar there), just above it.
        file_menu = (x + 15, y - 10 if UNDER_WINE else y + 9)
        for how, open_menu in (("by its access key", lambda: self.key("alt+h")),
                               ("by a click", lambda: self.click(*file_menu))):
            open_menu()
            self.program.menu()
            held = self.screen()
            changed = self.wait_for_step(held, "the lines changing with the menu held open " + how)
            self.wait_for_step(changed, "the lines changing again with the menu held open " + how,
                               "menu-held-" + how.split()[-1])
            self.assertIsNotNone(self.program.open_menu_id(), "the menu closed by itself")
            self.click(x + w - 20, y + h - 20)  # beside the menu: it closes
            self.display.wait_for(lambda: self.program.open_menu_id() is None, what="the menu closed")
        px, py, pw, _ = popup.geometry()
        _, oy, _, _ = popup.outer()
        self.display.x("xdotool", "mousemove", str(px + pw // 2), str((oy + py) // 2), "mousedown", "1")
        try:
            held = self.screen()
            changed = self.wait_for_step(held, "the lines changing with the caption held")
            self.wait_for_step(changed, "the lines changing again with the caption held", "caption-held")
        finally:
            self.display.x("xdotool", "mouseup", "1")

    def test_a_failure_while_another_program_is_active_belongs_to_the_main_window_and_retry_goes_on(self):
        self.start_calibration()
        other = subprocess.Popen(["xmessage", "-geometry", "+40+600", "Another program"], env=self.display.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        window = self.display.wait_for(lambda: self.display.x("xdotool", "search", "--onlyvisible", "--class",
                                                              "^Xmessage$", check=False).split(), what="xmessage")[0]
        self.display.x("wmctrl", "-i", "-a", window)
        self.display.wait_for(lambda: self.display.active_window() == window, what="the other program active")
        before = self.screen()
        self.pull_card()
        prompt = self.program.window(PROMPT)
        failed = self.wait_painted(prompt, before, name="prompt-over-another-program")
        self.assertEqual(prompt.owner_title(), MAIN)
        self.display.x("wmctrl", "-i", "-a", prompt.id)
        prompt.wait_active()
        self.plug_card()
        self.key("alt+r")  # Retry
        self.program.wait_hidden(PROMPT)
        self.wait_for_step(failed, "the run going on after Retry")


if __name__ == "__main__":
    unittest.main()
