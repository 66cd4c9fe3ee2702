"""The program by keyboard alone: Tab to the board and from circle to circle, Enter to pin each popup,
the pages of the serial connector's popup, Esc to close, and the main menu by its access keys, also
from a popup."""
import unittest

from harness import FOCUSED_GROWTH, PANELS, TITLES as ORDER, BoardTestCase

# The popups' client sizes once they have the focus.
SIZES = {title: (w, h + FOCUSED_GROWTH.get(title, 0)) for title, (_, _, w, h) in PANELS.items()}


class KeyboardTest(BoardTestCase):
    def press(self, keys, rect, what, name=None):
        """Presses `keys` and waits for the screen at `rect` to change."""
        before = self.screen()
        self.key(keys)
        return self.wait_for_change(rect, before, what, name)

    def pin(self, title):
        """Enter on the focused circle: its popup opens, pinned and with the focus, at its size."""
        self.key("Return")
        popup = self.popup(title)
        popup.wait_active()
        self.display.wait_for(lambda: popup.geometry()[2:] == SIZES[title], what=title + " at its size")
        return popup

    def close(self, popup, title, marked):
        """Esc closes the popup as Done does; the focus mark is back on its circle."""
        self.key("Escape")
        self.program.wait_hidden(title)
        self.main.wait_active()
        self.wait_for_block(self.circle(title), marked.block(*self.circle(title)), "the mark back on " + title)

    def test_every_popup_opens_pins_and_closes_by_keyboard(self):
        for title in ORDER:
            marked = self.press("Tab", self.circle(title), "the focus mark on " + title, "mark-" + title.split()[0])
            popup = self.pin(title)
            if title == "Serial Connector":
                rect = popup.geometry()
                self.press("Tab", rect, "the focus ring moving in the popup", "focus-ring")
                self.press("ctrl+Tab", rect, "the next page", "next-page")
                self.press("ctrl+shift+Tab", rect, "the page before")
            self.close(popup, title, marked)

    def test_the_main_menu_by_its_access_keys_also_from_a_popup(self):
        self.key("Tab")  # the mark on the first circle
        popup = self.pin(ORDER[0])
        # Alt+O in the popup, which has no menu bar, opens the main window's Options menu.
        self.open_menu("alt+o", name="options-from-popup")
        self.key("Down", "Return")  # the first entry is chosen as the menu opens; the second: the USB connector
        usb = self.popup(ORDER[1])
        usb.wait_active()
        self.key("Escape")
        self.program.wait_hidden(ORDER[1])
        self.assertTrue(self.program.visible(ORDER[0]))  # pinned, it stays


if __name__ == "__main__":
    unittest.main()
