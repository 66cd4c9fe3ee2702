"""A calibration run on the real screen, in a small program with one red circle: the channel lines
update every 100 ms, and the total-failure prompt answers Retry (the run goes on) and Cancel (it ends)."""
import os
import unittest

from harness import ProgramTestCase

PROMPT = "Total A/D failure"


class CalibrationTest(ProgramTestCase):
    program_path = os.environ.get("CALIBRATION_PROGRAM", "")

    def test_channel_lines_update_and_the_failure_prompt_retries_and_cancels(self):
        self.program.window("Calibration test")
        self.dismiss_help("Calibration test")  # the instructions open by themselves, as in the product
        before = self.screen()
        with_menu = self.open_menu("alt+c")  # the "&Calibration" group holds the red circle
        self.key("Return")
        popup = self.program.window("Trim")
        idle = self.wait_painted(popup, before, with_menu)
        x, y, w, h = popup.geometry()
        # The button's caption: inside its border and the focus rectangle that Windows draws on it when the
        # popup gets the focus back after the prompt.
        lines, caption = (x + 8, y + 8, 244, 60), (x + 8 + 4, y + 76 + 4, 75 - 8, 25 - 8)
        self.click(x + 8 + 37, y + 76 + 12)  # Start
        self.move(5, 5)  # off the button, so that it looks as it did before once it says Start again
        first = self.wait_for_change(lines, idle, "the channel lines of the first step")
        running = self.wait_for_change(lines, first, "the channel lines of a later step", "running")
        prompt = self.program.window(PROMPT)
        # The lines of the failed step changed before the prompt opened, so they are painted before it.
        failed = self.wait_painted(prompt, running, name="prompt")
        prompt.wait_active()
        self.key("alt+r")  # Retry
        self.program.wait_hidden(PROMPT)
        self.wait_for_change(lines, failed, "the run going on after Retry")
        self.program.window(PROMPT).wait_active()
        self.key("Escape")  # Cancel
        self.program.wait_hidden(PROMPT)
        # Cancel puts the Start button back and stops the run's timer in one go: once the button says
        # Start, no step can follow, and the lines still show the failed one.
        ended = self.wait_for_block(caption, idle.block(*caption), "the Start button back", "ended")
        self.assertEqual(ended.block(*lines), failed.block(*lines), "the run did not end on Cancel")


def selected_pixels(shot, rect):
    """How many pixels of `rect` have a selection's colour: a strong colour, where the list itself is black on
    white and its text's smoothing only grey."""
    data = shot.block(*rect)
    return sum(1 for i in range(0, len(data), 3) if max(data[i:i + 3]) - min(data[i:i + 3]) > 60)


class LongRunTest(ProgramTestCase):
    """A run that does not fail while the test looks at it."""
    program_path = os.environ.get("CALIBRATION_PROGRAM", "")
    program_env = {"CALIBRATION_STEPS": "100000"}

    def test_a_selection_in_the_channel_lines_stays_while_they_change(self):
        self.program.window("Calibration test")
        self.dismiss_help("Calibration test")
        before = self.screen()
        with_menu = self.open_menu("alt+c")
        self.key("Return")
        popup = self.program.window("Trim")
        idle = self.wait_painted(popup, before, with_menu)
        x, y, w, h = popup.geometry()
        lines = (x + 8 + 2, y + 8 + 2, 244 - 4, 60 - 4)
        self.click(x + 8 + 37, y + 76 + 12)  # Start
        self.wait_for_change(lines, idle, "the channel lines of the first step")
        # The first two lines selected from their start to the middle of the second.
        self.display.x("xdotool", "mousemove", str(x + 8 + 3), str(y + 8 + 4), "mousedown", "1",
                       "mousemove", str(x + 8 + 120), str(y + 8 + 20), "mouseup", "1")
        selected = self.wait_for_screen(lambda shot: selected_pixels(shot, lines) > 300, "the lines selected", "selected")
        self.wait_for_screen(lambda shot: shot.block(*lines) != selected.block(*lines) and selected_pixels(shot, lines) > 300,
                             "the lines changed with the selection still on them", "still-selected")


if __name__ == "__main__":
    unittest.main()
