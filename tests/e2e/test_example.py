"""The example I/O board's program on the real screen with the board simulator as its driver library: the
card list at start and from the File menu, and a calibration run whose channel lines change every 100 ms,
with the pulled card's prompt answered Retry (the run goes on) and Cancel (the Start buttons come back)."""
import os
import tempfile
import unittest

from harness import HELP, ProgramTestCase

MAIN = "Setup - example product"
CARDS = "EXAMPLE QIO4 Cards installed"
PROMPT = "Total A/D failure"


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
    program_path = os.environ.get("EXAMPLE_PROGRAM", "")

    def setUp(self):
        self.pulled = os.path.join(tempfile.mkdtemp(), "pulled")
        self.program_env = {"LD_LIBRARY_PATH": os.environ.get("ZORNIX_SIMULATOR_DIR", ""),
                            "ZORNIX_SIM_CARDS": "2", "ZORNIX_SIM_PULLED": self.pulled}
        super().setUp()
        self.addCleanup(self.plug_card)

    def pull_card(self):
        open(self.pulled, "wb").close()

    def plug_card(self):
        if os.path.exists(self.pulled):
            os.remove(self.pulled)

    def close_window(self, title):
        self.display.x("wmctrl", "-i", "-c", self.program.window(title).id)
        self.program.wait_hidden(title)

    def close_card_list_and_help(self):
        """Closes the card list and the instructions, which open by themselves, and activates the main
        window again."""
        self.close_window(CARDS)
        self.close_window(HELP)
        main = self.program.window(MAIN)
        x, y, _, _ = main.geometry()
        self.click(x + 30, y + 60)
        main.wait_active()

    def test_the_card_list_opens_at_start_and_from_the_file_menu(self):
        self.program.window(CARDS)
        self.close_card_list_and_help()
        before = self.screen()
        with_menu = self.open_menu("alt+f", name="file-menu")
        self.key("Return")  # the first entry: Display EXAMPLE QIO4 Cards Installed
        cards = self.program.window(CARDS)
        self.wait_painted(cards, before, with_menu, name="card-list")
        cards.wait_active()

    def test_a_calibration_run_updates_its_lines_and_the_pulled_card_prompt_retries_and_cancels(self):
        self.close_card_list_and_help()
        before = self.screen()
        with_menu = self.open_menu("alt+c")  # the "&Calibration" group holds the red circles
        self.key("Return")  # A/D Calibration
        popup = self.program.window("A/D Calibration")
        idle = self.wait_painted(popup, before, with_menu)
        x, y, _, _ = popup.geometry()
        lines, caption = (x + 8, y + 8, 241, 73), (x + 92 + 4, y + 88 + 4, 73 - 8, 25 - 8)
        self.click(x + 92 + 36, y + 88 + 12)  # Start
        self.move(5, 5)
        first = self.wait_for_change(lines, idle, "the channel lines of the first step")
        # From the second step on the button has settled as Stop: only the lines change.
        second = self.wait_for_change(lines, first, "the channel lines of the second step", "running")
        later = self.wait_for_change(lines, second, "the channel lines of a later step", "running-later")
        changed = differing_box(second, later)
        self.assertIsNotNone(changed)
        cx, cy, cw, ch = changed
        lx, ly, lw, lh = lines
        self.assertTrue(lx <= cx and ly <= cy and cx + cw <= lx + lw and cy + ch <= ly + lh,
                        "screenshots of a run differ outside the list: {}".format(changed))

        self.pull_card()
        prompt = self.program.window(PROMPT)
        failed = self.wait_painted(prompt, later, name="pulled-prompt")
        prompt.wait_active()
        self.plug_card()
        self.key("alt+r")  # Retry
        self.program.wait_hidden(PROMPT)
        self.wait_for_change(lines, failed, "the run going on after Retry")
        self.pull_card()
        self.program.window(PROMPT).wait_active()
        self.key("Escape")  # Cancel
        self.program.wait_hidden(PROMPT)
        self.wait_for_block(caption, idle.block(*caption), "the Start button back", "ended")
        self.assertEqual(len(self.program.visible_windows(PROMPT)), 0)


if __name__ == "__main__":
    unittest.main()
