"""The serial board's web page in headless Chromium, checked as the desktop suites check the program: the
page loads, the main window covers the viewport with the title strip and the photograph drawn one to one
and centred, hovering the USB connector's circle opens its popup and leaving it closes it, all four popups
pinned at once stand where the product sheet designed them with their content, Previous and Next wrap, the
Options menu checks the pinned circles, the menu bar underlines its access letters and takes a menu bar's
keys, the instructions open by themselves and Start pins the first
popup, the Help menu opens the support window, the keyboard alone pins and closes a popup and chooses from
the menu, the accessibility tree shows the circles as buttons, pressed while pinned, axe-core finds no
serious fault with a popup pinned, and a window moves by its caption."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import CIRCLES, FOCUSED_GROWTH, HELP, PANELS, TITLES, find_board_in, photo_matches, read_rgb
from webpage import (PageServer, errors, page_folder, rect, screenshot, serious_accessibility_violations, shown_form,
                     start_browser, title_strip_middle, wait)

WIDTH, HEIGHT = 1280, 800
USB = "USB Connector"
DC = "DC Power Connector"
SUPPORT = "Technical Support"


class WebMainWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.photo = read_rgb(os.environ["BOARD_PHOTO"])[2]

    def setUp(self):
        self.server = PageServer(page_folder())
        self.addCleanup(self.server.stop)
        self.driver = start_browser(WIDTH, HEIGHT)
        self.addCleanup(self.driver.quit)
        self.driver.get(self.server.url)

    def test_keyboard_alone_pins_a_popup_closes_it_and_opens_another_from_the_menu(self):
        self.main_window()
        keys = ActionChains(self.driver)
        keys.send_keys(Keys.TAB).perform()  # the focus mark on the first circle
        keys.send_keys(Keys.ENTER).perform()
        wait(self.driver, lambda d: shown_form(d, DC), "Enter to pin the first circle's popup")
        keys.send_keys(Keys.ESCAPE).perform()
        wait(self.driver, lambda d: not shown_form(d, DC), "Esc to close it")
        # Alt+O opens the Options menu on its first entry; the second is the USB connector.
        keys.key_down(Keys.ALT).send_keys("o").key_up(Keys.ALT).perform()
        wait(self.driver, lambda d: d.execute_script("return document.activeElement.textContent.trim()") == DC,
             "the Options menu open on its first entry")
        screenshot(self.driver, "web-options-menu")
        keys.send_keys(Keys.ARROW_DOWN, Keys.ENTER).perform()
        wait(self.driver, lambda d: shown_form(d, USB), "the USB connector's popup from the menu")
        self.assertEqual(errors(self.driver), [])

    def test_the_accessibility_tree_shows_the_circles_as_buttons_pressed_while_pinned(self):
        self.main_window()

        def circles(driver):
            """The circles' buttons in the browser's accessibility tree: name to pressed."""
            tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            found = {}
            for node in tree:
                name = node.get("name", {}).get("value")
                if node.get("role", {}).get("value") == "button" and name in CIRCLES:
                    pressed = [p["value"]["value"] for p in node.get("properties", []) if p["name"] == "pressed"]
                    found[name] = pressed == ["true"]
            return found

        wait(self.driver, lambda d: circles(d) == {title: False for title in CIRCLES}, "the four circles as buttons")
        # A screen reader's action on the button (a click event on it, not the pointer's, which the picture
        # takes), which pins the circle's popup as a click does.
        button = self.driver.find_element(By.CSS_SELECTOR, '[role="button"][aria-label="{}"]'.format(DC))
        self.driver.execute_script("arguments[0].click();", button)
        wait(self.driver, lambda d: shown_form(d, DC), "the DC power connector's popup")
        wait(self.driver, lambda d: circles(d) == {title: title == DC for title in CIRCLES}, "the pinned circle pressed")
        self.assertEqual(errors(self.driver), [])

    def test_axe_core_finds_no_serious_violation_with_the_main_window_and_a_pinned_popup(self):
        self.main_window()
        button = wait(self.driver, lambda d: d.find_elements(
            By.CSS_SELECTOR, '[role="button"][aria-label="{}"]'.format(DC)), "the circles as buttons")[0]
        self.driver.execute_script("arguments[0].click();", button)
        wait(self.driver, lambda d: shown_form(d, DC), "the DC power connector's popup")
        wait(self.driver, lambda d: d.find_element(By.CSS_SELECTOR, '[role="button"][aria-label="{}"]'.format(DC))
             .get_attribute("aria-pressed") == "true", "the popup pinned")
        screenshot(self.driver, "web-axe")
        self.assertEqual(serious_accessibility_violations(self.driver), [])
        self.assertEqual(errors(self.driver), [])

    def test_a_window_moves_by_its_caption(self):
        instructions = wait(self.driver, lambda d: shown_form(d, HELP), "the instructions")
        x, y, w, h = rect(self.driver, instructions)
        caption = instructions.find_element(By.CSS_SELECTOR, ".caption .title")
        ActionChains(self.driver).click_and_hold(caption).move_by_offset(-120, 60).release().perform()
        wait(self.driver, lambda d: rect(d, instructions) == (x - 120, y + 60, w, h), "the window moved with its caption")
        screenshot(self.driver, "web-moved-instructions")
        self.assertEqual(errors(self.driver), [])

    def main_window(self):
        """The main window once the program has shown it (the first window made), with the instructions,
        which open by themselves over the board, closed by their close box."""
        window = wait(self.driver, lambda d: next((f for f in d.find_elements(By.CSS_SELECTOR, ".form")[:1]
                                                   if f.is_displayed()), None), "the main window")
        instructions = wait(self.driver, lambda d: shown_form(d, HELP), "the instructions")
        instructions.find_element(By.CSS_SELECTOR, ".close").click()
        wait(self.driver, lambda d: not shown_form(d, HELP), "the instructions to close")
        return window

    def board_painted(self, client, name):
        """Waits until the photograph stands one to one in the client area; its top-left corner on the page."""
        def found(driver):
            shot = screenshot(driver, name)
            at = find_board_in(shot, client, self.photo)
            return at if at and photo_matches(shot, at, self.photo, CIRCLES.values()) else None
        return wait(self.driver, found, "the photograph painted one to one")

    def test_the_main_window_covers_the_page_with_the_title_and_the_board_centred(self):
        window = self.main_window()
        self.assertEqual(rect(self.driver, window), (0, 0, WIDTH, HEIGHT))
        client = rect(self.driver, window.find_element(By.CSS_SELECTOR, ".client"))
        x, y = self.board_painted(client, "web-main-window")
        # Centred on the window's outer size, as on the desktops.
        self.assertEqual((x - client[0], y - client[1]), ((WIDTH - 600) // 2, (HEIGHT - 288) // 2))

        # The title strip: dark text, centred, at the top of the client area.
        middle = title_strip_middle(screenshot(self.driver, "web-title-strip"), client)
        self.assertIsNotNone(middle, "no title strip drawn")
        self.assertLess(abs(middle - (client[0] + client[2] / 2)), 3, "the title strip is not centred")
        self.assertEqual(errors(self.driver), [])

    def test_hovering_the_usb_circle_opens_its_popup_and_leaving_it_closes_it(self):
        window = self.main_window()
        client = rect(self.driver, window.find_element(By.CSS_SELECTOR, ".client"))
        x, y = self.board_painted(client, "web-board")
        left, top, w, h = CIRCLES[USB]
        # Offsets from the body's centre, which is the viewport's.
        body = self.driver.find_element(By.TAG_NAME, "body")
        ActionChains(self.driver).move_to_element_with_offset(
            body, x + left + w // 2 - WIDTH // 2, y + top + h // 2 - HEIGHT // 2).perform()
        popup = wait(self.driver, lambda d: shown_form(d, USB), "the USB connector's popup")
        screenshot(self.driver, "web-usb-popup")
        self.assertIn("USB", popup.text)
        ActionChains(self.driver).move_to_element_with_offset(body, 5 - WIDTH // 2, HEIGHT - 5 - HEIGHT // 2).perform()
        wait(self.driver, lambda d: not shown_form(d, USB), "the popup closed once the mouse left the circle")
        self.assertEqual(errors(self.driver), [])

    def press_keys(self, *keys, alt=None):
        """Presses `keys`, after Alt with the letter `alt` when given."""
        chain = ActionChains(self.driver)
        if alt:
            chain.key_down(Keys.ALT).send_keys(alt).key_up(Keys.ALT)
        chain.send_keys(*keys).perform()

    def open_menu(self, letter, first):
        """Opens a menu of the main window by its access letter; returns its entries once it is open on the
        first one, whose caption is `first`."""
        self.press_keys(alt=letter)
        wait(self.driver, lambda d: d.execute_script("return document.activeElement.textContent").endswith(first),
             "the menu open on " + first)
        return self.driver.execute_script("return [...document.activeElement.parentElement.children];")

    def open_option(self, index):
        """Pins a popup through the Options menu; returns it once it has its size (its client area's)."""
        title = TITLES[index]
        self.open_menu("o", TITLES[0])
        self.press_keys(*([Keys.ARROW_DOWN] * index), Keys.ENTER)
        popup = wait(self.driver, lambda d: shown_form(d, title), title)
        _, _, w, h = PANELS[title]
        size = (w, h + FOCUSED_GROWTH.get(title, 0))
        wait(self.driver, lambda d: rect(d, popup.find_element(By.CSS_SELECTOR, ".client"))[2:] == size,
             title + " at its size")
        return popup

    def test_all_four_popups_pinned_at_once_stand_where_designed_with_their_content(self):
        window = self.main_window()
        client = rect(self.driver, window.find_element(By.CSS_SELECTOR, ".client"))
        x, y = self.board_painted(client, "web-board-before-popups")
        for index in range(len(TITLES)):
            self.open_option(index)
        screenshot(self.driver, "web-all-four")
        for title in TITLES:
            with self.subTest(title):
                popup = shown_form(self.driver, title)
                # The panel's designed place, moved as far as the board moved from (150, 210), and kept on
                # the screen.
                px, py, _, _ = PANELS[title]
                _, _, w, h = rect(self.driver, popup)
                self.assertEqual(rect(self.driver, popup)[:2], (min(x - client[0] - 150 + px, WIDTH - w),
                                                                min(y - client[1] - 210 + py, HEIGHT - h)))
                buttons = [b.text for b in popup.find_elements(By.TAG_NAME, "button")]
                self.assertEqual(buttons[-3:], ["Previous", "Next", "Done"])
                # The panel's text besides the buttons.
                self.assertGreater(len(popup.find_element(By.CSS_SELECTOR, ".client").text), len("PreviousNextDone") + 20)
        serial = shown_form(self.driver, "Serial Connector")

        def tab(name):
            """The page's tab, found anew: the tab list is built again when the page changes."""
            return serial.find_element(By.XPATH, './/button[@role="tab"][normalize-space()="{}"]'.format(name))

        for name in [t.text for t in serial.find_elements(By.CSS_SELECTOR, 'button[role="tab"]')]:
            tab(name).click()
            wait(self.driver, lambda d: tab(name).get_attribute("aria-selected") == "true", "the " + name + " page")
            screenshot(self.driver, "web-serial-" + name.lower().replace(" ", "-"))
        self.assertEqual(errors(self.driver), [])

    def test_next_and_previous_wrap_and_the_popup_closes_before_the_next_opens(self):
        self.main_window()
        leds = self.open_option(3)
        leds.find_element(By.XPATH, ".//button[normalize-space()='Next']").click()  # wraps to the first
        dc = wait(self.driver, lambda d: shown_form(d, DC), "the first popup after Next")
        self.assertIsNone(shown_form(self.driver, "LEDs"))
        dc.find_element(By.XPATH, ".//button[normalize-space()='Previous']").click()  # wraps to the last
        wait(self.driver, lambda d: shown_form(d, "LEDs"), "the last popup after Previous")
        self.assertIsNone(shown_form(self.driver, DC))
        screenshot(self.driver, "web-after-previous")
        self.assertEqual(errors(self.driver), [])

    def test_the_options_menu_checks_a_pinned_circle_and_choosing_it_again_closes_it(self):
        self.main_window()
        entries = self.open_menu("o", DC)
        self.assertEqual([e.get_attribute("aria-checked") for e in entries], [None] * len(TITLES))
        self.press_keys(Keys.ENTER)
        wait(self.driver, lambda d: shown_form(d, DC), "the first popup pinned")
        entries = self.open_menu("o", DC)
        self.assertEqual([e.get_attribute("aria-checked") for e in entries], ["true"] + [None] * (len(TITLES) - 1))
        self.assertEqual(entries[0].text, DC)
        marks = [self.driver.execute_script("return getComputedStyle(arguments[0], '::before').content;", e)
                 for e in entries]
        self.assertIn("\u2713", marks[0])  # the check mark drawn before the caption
        self.assertNotIn("\u2713", "".join(marks[1:]))
        screenshot(self.driver, "web-options-menu-checked")
        self.press_keys(Keys.ENTER)
        wait(self.driver, lambda d: not shown_form(d, DC), "the popup closed by its checked entry")
        self.assertEqual(errors(self.driver), [])

    def test_the_instructions_open_by_themselves_centred_and_start_pins_the_first_popup(self):
        window = wait(self.driver, lambda d: next((f for f in d.find_elements(By.CSS_SELECTOR, ".form")[:1]
                                                   if f.is_displayed()), None), "the main window")
        instructions = wait(self.driver, lambda d: shown_form(d, HELP), "the instructions")
        mx, my, mw, mh = rect(self.driver, window)
        hx, hy, hw, hh = rect(self.driver, instructions)
        self.assertLessEqual(abs((hx + hw // 2) - (mx + mw // 2)), 2)
        self.assertLessEqual(abs((hy + hh // 2) - (my + mh // 2)), 2)
        # Start, the default button, has the focus.
        wait(self.driver, lambda d: d.switch_to.active_element.text == "Start", "Start focused")
        screenshot(self.driver, "web-instructions")
        self.press_keys(Keys.ENTER)
        wait(self.driver, lambda d: shown_form(d, DC) and not shown_form(d, HELP), "the first popup instead")
        entries = self.open_menu("o", DC)
        self.assertEqual(entries[0].get_attribute("aria-checked"), "true")  # pinned
        self.press_keys(Keys.ENTER)
        wait(self.driver, lambda d: not shown_form(d, DC), "the popup closed by its checked entry")
        self.assertEqual(errors(self.driver), [])

    def test_the_menu_bar_underlines_its_access_letters_and_takes_a_menu_bars_keys(self):
        window = self.main_window()
        groups = window.find_elements(By.CSS_SELECTOR, ".menugroup")
        self.assertEqual([(g.text, g.find_element(By.TAG_NAME, "u").text) for g in groups],
                         [("File", "F"), ("Options", "O"), ("Help", "H")])
        help_entries = [(e.get_attribute("textContent"), e.find_element(By.TAG_NAME, "u").get_attribute("textContent"))
                        for e in window.find_elements(By.CSS_SELECTOR, ".menubox:last-child .menuentry")]
        self.assertEqual(help_entries, [("How to use this program", "o"), (SUPPORT, "T")])

        def focused():
            return self.driver.execute_script("return document.activeElement.textContent")

        entries = self.open_menu("o", DC)
        screenshot(self.driver, "web-menu-access-letters")
        # Each key, and the caption focused after it.
        for key, caption in ((Keys.END, TITLES[-1]), (Keys.HOME, DC), (Keys.ARROW_UP, TITLES[-1]),
                             (Keys.ARROW_DOWN, DC), (Keys.ARROW_RIGHT, "How to use this program"),
                             (Keys.ARROW_RIGHT, "Exit"), (Keys.ARROW_LEFT, "How to use this program"),
                             (Keys.ARROW_LEFT, DC), (Keys.ESCAPE, "Options"), (Keys.ARROW_LEFT, "File"),
                             (Keys.END, "Help"), (Keys.HOME, "File"), (Keys.ARROW_DOWN, "Exit"),
                             (Keys.ESCAPE, "File")):
            self.press_keys(key)
            wait(self.driver, lambda d: focused() == caption, "{!r} focused after {!r}".format(caption, key))
        self.assertFalse(any(e.is_displayed() for e in entries))
        self.press_keys(Keys.ARROW_RIGHT, Keys.ENTER)  # Options, opened on its first entry
        wait(self.driver, lambda d: focused() == DC, "the Options menu open on Enter")
        self.press_keys(Keys.ENTER)
        wait(self.driver, lambda d: shown_form(d, DC), "the entry chosen by Enter")
        self.assertEqual(errors(self.driver), [])

    def test_the_help_menu_opens_the_support_window_and_esc_closes_it(self):
        self.main_window()
        self.open_menu("h", "How to use this program")
        self.press_keys(Keys.ARROW_DOWN, Keys.ENTER)
        support = wait(self.driver, lambda d: shown_form(d, SUPPORT), "the support window")
        wait(self.driver, lambda d: support.text.strip() != SUPPORT, "the support window's content")
        screenshot(self.driver, "web-support")
        self.press_keys(Keys.ESCAPE)
        wait(self.driver, lambda d: not shown_form(d, SUPPORT), "the support window closed by Esc")
        self.assertEqual(errors(self.driver), [])


if __name__ == "__main__":
    unittest.main()
