"""The help and support windows on the real screen: the instructions open by themselves shortly after
start-up over the main window, Start opens and pins the first circle's popup, and the Help menu brings
both windows back."""
import unittest

import wine
from harness import HELP, ProgramTestCase, Window


class HelpTest(ProgramTestCase):
    def activate_main(self, main):
        """Clicks the main window's empty bottom right corner and waits for it to have the focus."""
        x, y, w, h = main.geometry()
        self.click(x + w - 20, y + h - 20)
        main.wait_active()

    def test_the_instructions_open_by_themselves_and_start_pins_the_first_popup(self):
        main = self.program.window("Setup")
        help_window = self.program.window(HELP)
        # The title strip: dark bold text centred across the top of the main window's client area.
        x, y, w, h = main.geometry()

        def title_strip_centred(shot):
            dark = [px for row in range(y + 20, y + 70) for px in range(x, x + w) if max(shot.pixel(px, row)) < 60]
            return dark and abs((min(dark) + max(dark)) // 2 - (x + w // 2)) <= 3
        self.wait_for_screen(title_strip_centred, "the title strip centred", "instructions")
        # Centred over the main window.
        mx, my, mw, mh = main.outer()
        hx, hy, hw, hh = help_window.outer()
        self.assertLessEqual(abs((hx + hw // 2) - (mx + mw // 2)), 2)
        self.assertLessEqual(abs((hy + hh // 2) - (my + mh // 2)), 2)
        # Start (the default button) hides the window and opens the DC power connector, pinned: its entry
        # under Options is checked, so choosing the entry closes it.
        help_window.wait_active()
        covered = help_window.outer()
        # Focused is not yet painted (under Wine the paint can come after the focus): the screenshot to compare
        # with must show the instructions, whose text lies on a grey that covers much of the window and that
        # the board beneath has nowhere in quantity.
        ix, iy, iw, ih = help_window.geometry()
        grey = bytes((221, 221, 221))

        def instructions_painted(shot):
            inside = shot.block(ix, iy, iw, ih)
            return 4 * sum(inside[i:i + 3] == grey for i in range(0, len(inside), 3)) >= iw * ih
        before = self.wait_for_screen(instructions_painted, "the instructions painted")
        if wine.LOADER:
            self.assert_no_text_under_the_scroll_bar(before, help_window)
        self.key("Return")
        popup = self.program.window("DC Power Connector")
        self.program.wait_hidden(HELP)
        # Where the popup's pixels are is the display's to say, asked with each screenshot: the window is
        # found by its caption, which it has before it is moved where it opens.
        on_screen = Window(self.display, popup.id, popup.title)

        def both_painted(shot):
            regions = {"instructions": covered, "popup": on_screen.geometry()}
            unchanged = [name for name, r in regions.items() if shot.block(*r) == before.block(*r)]
            both_painted.last = "unchanged: {} in {}".format(unchanged, regions)
            return not unchanged
        both_painted.last = ""
        try:
            self.wait_for_screen(both_painted, "the popup painted and the main window painted where the instructions were",
                                 "after-start")
        except AssertionError as e:
            raise AssertionError("{} ({})".format(e, both_painted.last)) from None
        popup.wait_active()
        self.activate_main(main)
        self.open_menu("alt+o", "options-menu")
        self.key("Return")
        self.program.wait_hidden("DC Power Connector")

    def assert_no_text_under_the_scroll_bar(self, shot, help_window):
        """The lines wrap inside the text field, with a margin: beside its scroll bar (at the window's right
        edge, inside the field's 2-pixel sunken edge, 16 pixels wide, give or take a pixel) lies only the
        field's grey, in every row of the field (the rows where its left edge shows the grey)."""
        x, y, w, h = help_window.geometry()
        bar = x + w - 2 - 16
        grey = (221, 221, 221)
        rows = [row for row in range(y, y + h) if shot.pixel(x + 3, row) == grey]
        inked = [row for row in rows if any(shot.pixel(col, row) != grey for col in range(bar - 4, bar - 1))]
        self.assertTrue(rows, "no text field found in " + str(shot.path))
        self.assertFalse(inked, "text runs under the scroll bar in rows {} ({})".format(inked, shot.save(
            self.case_name() + "-under-the-bar") or shot.path))

    def test_the_help_menu_brings_back_the_instructions_and_the_support_window(self):
        main = self.program.window("Setup")
        self.program.window(HELP).wait_active()
        self.key("Escape")  # Esc acts as Start
        self.program.wait_hidden(HELP)
        # Start gives the popup it opens the focus; the main window takes it back only after that.
        self.program.window("DC Power Connector").wait_active()
        self.activate_main(main)
        self.open_menu("alt+h")
        self.key("Return")
        self.program.window(HELP).wait_active()
        self.activate_main(main)
        before = self.screen()
        with_menu = self.open_menu("alt+h")
        self.key("Down")
        self.key("Return")
        support = self.program.window("Technical Support")
        self.wait_painted(support, before, with_menu, name="support")
        support.wait_active()
        self.key("Escape")
        self.program.wait_hidden("Technical Support")


if __name__ == "__main__":
    unittest.main()
