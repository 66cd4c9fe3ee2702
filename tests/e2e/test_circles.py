"""The circles on the real screen: markers that change under the mouse, popups that open where the
product sheet designed them, pinning, activation, the Options menu with Previous and Next, and all
four of the product's popups at once."""
import unittest

from harness import CIRCLES, PANELS, TITLES, UNDER_WINE, BoardTestCase


class CirclesTest(BoardTestCase):
    def test_hovering_a_circle_changes_its_marker_and_opens_its_popup_where_designed(self):
        before = self.shot("before-hover")
        self.move(*self.centre("DC Power Connector"))
        popup = self.popup("DC Power Connector")
        after = self.wait_for_change(self.circle("DC Power Connector"), before, "the marker under the mouse", "hovered")
        self.assertEqual(self.circle_pixels(before, "USB Connector"), self.circle_pixels(after, "USB Connector"))
        # The panel's designed place, moved as far as the board moved from (150, 210), as screen position.
        client_x, client_y = self.main.geometry()[0], self.origin[1] - (self.main.outer()[3] - 288) // 2
        board_left, board_top = self.origin[0] - client_x, self.origin[1] - client_y
        px, py, cw, ch = PANELS["DC Power Connector"]
        ox, oy, ow, oh = popup.outer()
        self.assertEqual((ox, oy), (board_left - 150 + px, board_top - 210 + py))
        self.assertEqual(popup.geometry()[2:], (cw, ch))

    def test_the_popup_stays_while_the_mouse_is_in_it_and_closes_once_it_leaves(self):
        self.move(*self.centre("DC Power Connector"))
        popup = self.popup("DC Power Connector")
        x, y, w, h = popup.geometry()
        done = (x + w - 64, y + h - 44, 58, 25)
        painted = self.wait_painted(popup, self.start)
        # Across the popup to its Done button, which lights up under the mouse once the program has seen
        # every move.
        for px, py in ((x + 20, y + 20), (x + w // 2, y + h - 40), (x + w - 10, y + h - 30)):
            self.move(px, py)
        with self.subTest("the Done button lit under the mouse"):
            if UNDER_WINE:
                self.skipTest("Wine draws its buttons without a visual style, and a classic button does not "
                              "light up under the mouse")
            self.wait_for_change(done, painted, "the Done button lit under the mouse", "inside-popup")
        self.assertTrue(self.program.visible("DC Power Connector"))
        self.move(5, 5)
        self.program.wait_hidden("DC Power Connector")
        self.wait_for_block(self.circle("DC Power Connector"), self.circle_pixels(self.start, "DC Power Connector"),
                            "the circle's first marker again", "closed")

    def test_a_click_pins_popups_and_several_stay_open(self):
        for title in ("DC Power Connector", "USB Connector"):
            self.click(*self.centre(title))
            self.popup(title)
        # The mouse leaves both for the LEDs circle, whose popup opens unpinned and closes once the mouse
        # leaves that circle too: by then the program has seen the mouse leave every circle.
        before = self.screen()
        self.move(*self.centre("LEDs"))
        leds = self.popup("LEDs")
        shown = self.wait_painted(leds, before)
        self.move(5, 5)
        self.program.wait_hidden("LEDs")
        self.assertTrue(self.program.visible("DC Power Connector"))
        self.assertTrue(self.program.visible("USB Connector"))
        self.wait_for_change(leds.geometry(), shown, "the main window painted where the LEDs popup was", "two-pinned")

    def test_the_active_popup_shows_the_hot_marker_and_the_main_window_the_active_one(self):
        self.click(*self.centre("DC Power Connector"))
        popup = self.popup("DC Power Connector")
        # The popup takes the focus when it opens under the mouse, and the window manager gives it to the main
        # window for the click; which comes last depends on who is quicker. The popup is given it outright.
        self.display.x("wmctrl", "-i", "-a", popup.id)
        popup.wait_active()
        l, t, w, h = CIRCLES["DC Power Connector"]
        ring = (self.origin[0] + l + 82, self.origin[1] + t + 24)  # on the ring's middle, right of the centre
        # The hot marker has a white core, the active one none.
        self.wait_for_screen(lambda shot: min(shot.pixel(*ring)) > 180, "the hot marker", "hot")
        self.activate_main()
        self.wait_for_screen(lambda shot: min(shot.pixel(*ring)) < 150, "the active marker", "active")

    def test_the_options_menu_pins_and_closes_and_next_and_previous_wrap(self):
        self.activate_main()
        self.open_menu("alt+o", "options-menu")
        self.key("Return")
        self.popup("DC Power Connector").wait_active()
        self.activate_main()
        self.open_menu("alt+o", "options-menu-checked")
        self.key("Return")
        self.program.wait_hidden("DC Power Connector")
        leds = self.open_option(3)

        def press(window, name):
            x, y, w, h = window.geometry()
            across = {"Previous": 6 + 29, "Next": (w - 58) // 2 + 29}[name]
            self.click(x + across, y + h - 44 + 12)

        # The popup closes before the next one opens.
        press(leds, "Next")  # wraps to the first
        dc = self.popup("DC Power Connector")
        self.assertFalse(self.program.visible("LEDs"))
        press(dc, "Previous")  # wraps to the last
        self.popup("LEDs")
        self.assertFalse(self.program.visible("DC Power Connector"))
        self.shot("after-previous")

    def test_all_four_popups_pinned_at_once_show_their_content(self):
        for index in range(len(TITLES)):
            self.open_option(index)
        self.shot("all-four")
        for title in TITLES:
            x, y, w, h = self.popup(title).geometry()
            # The window's content reaches its bottom edge: the model's client area is the real one.
            self.wait_for_screen(lambda shot: shot.pixel(x + w // 2, y + h - 3) != (0, 0, 0),
                                 title + " painted to its bottom edge", "check-" + title.split()[0])
        serial = self.popup("Serial Connector")
        x, y, w, h = serial.geometry()
        for tab, name in ((95, "rj12"), (160, "rj45")):
            before = self.screen()
            self.click(x + tab, y + 10)
            self.wait_for_change((x, y, w, h), before, "the " + name + " page", "serial-" + name)


if __name__ == "__main__":
    unittest.main()
