"""The serial board's web page in headless Chromium: the page loads, the main window covers the viewport
with the title strip and the photograph drawn one to one and centred, hovering the USB connector's circle
opens its popup, the keyboard alone pins and closes a popup and chooses from the menu, the accessibility
tree shows the circles as buttons, pressed while pinned, axe-core finds no serious fault with a popup
pinned, and a window moves by its caption."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import CIRCLES, find_board_in, photo_matches, read_rgb
from webpage import (PageServer, errors, page_folder, rect, screenshot, serious_accessibility_violations, shown_form,
                     start_browser, title_strip_middle, wait)

WIDTH, HEIGHT = 1280, 800
USB = "USB Connector"
DC = "DC Power Connector"
HELP = "Instructions for Settings utility"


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

    def test_hovering_the_usb_circle_opens_its_popup(self):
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
        self.assertEqual(errors(self.driver), [])


if __name__ == "__main__":
    unittest.main()
