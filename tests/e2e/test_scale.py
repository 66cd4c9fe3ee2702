"""The program on scaled screens (100, 125, 150 and 200 %): its windows and popups have their sizes at
100 % times the scale, and the circles' markers are rendered at the screen's resolution rather than
enlarged from 100 % (no blocks of 2 x 2 equal pixels at 200 %). The scale is Qt's scale factor for the Linux
program and Wine's dots per inch for the Windows one."""
import os
import unittest

from harness import HELP, Display, Program, Screenshot, changed_box, run, screenshot_path, uniform_block_share

SETTINGS = os.environ.get("SETTINGS_PROGRAM", "")
DC = "DC Power Connector"
DC_CIRCLE = (89, 49)  # its size on the photograph
DC_POPUP = (241, 182)  # the client size of its popup


class ScaleTest(unittest.TestCase):
    def test_windows_scale_and_markers_are_rendered_at_the_screens_resolution(self):
        for scale in (1, 1.25, 1.5, 2):
            with self.subTest(scale=scale):
                self.check(scale)

    def check(self, scale):
        display = Display("{}x{}".format(round(1280 * scale), round(800 * scale)))
        self.addCleanup(display.close)
        program = Program(display, SETTINGS, screenshot_path("scale-{}-output.txt".format(scale)), scale=scale)
        self.addCleanup(program.stop)
        main = program.window("Setup")
        display.wait_for(lambda: "MAXIMIZED_VERT" in main.states(), what="maximised")
        display.x("wmctrl", "-i", "-c", program.window(HELP).id)
        program.wait_hidden(HELP)
        main.wait_active()
        # Maximised, the main window fills the screen at every scale (as the screen shows it: the Windows API
        # puts a maximised window's frame beyond the screen's edges).
        x, y, w, h = main.on_screen()
        self.assertEqual((x, y, w), (0, 0, display.width))
        # The keyboard's focus mark on the first circle lights it: what changes is the circle's box.
        before = Screenshot(display)
        display.x("xdotool", "key", "Tab")
        after = display.wait_for(lambda: (lambda shot: shot if shot.rgb != before.rgb else None)(Screenshot(display)),
                                 what="the focus mark")
        after = Screenshot(display, "scale-{}-marker".format(scale))
        box = changed_box(before, after)
        x0, y0, w0, h0 = box
        run("convert", after.path, "-crop", "{}x{}+{}+{}".format(w0, h0, x0, y0), "+repage",
            screenshot_path("scale-{}-circle.png".format(scale)))
        for got, size in zip(box[2:], DC_CIRCLE):
            self.assertLessEqual(abs(got - size * scale), 2, "the circle's box {} at {}".format(box, scale))
        if scale == 2:
            self.assertLess(uniform_block_share(before, after, box), 0.5, "the marker looks enlarged")
        # Its popup, opened by Enter, has the client size it has at 100 %, times the scale.
        display.x("xdotool", "key", "Return")
        popup = program.window(DC)
        display.wait_for(lambda: all(abs(got - size * scale) <= 1 for got, size in zip(popup.geometry()[2:], DC_POPUP)),
                         what="{} at {} times its size, not {}".format(DC, scale, popup.geometry()[2:]))
        Screenshot(display, "scale-{}".format(scale))
        program.stop()
        display.close()


if __name__ == "__main__":
    unittest.main()
