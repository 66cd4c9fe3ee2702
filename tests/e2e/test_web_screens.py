"""The serial board's page on other screens. At device pixel ratios 1 and 2 the board and the title strip
stand at the same places, and the screen shows the program's own pixels unaltered at the device's
resolution: at ratio 1 the photograph one to one around the markers, at ratio 2 markers rendered for the
finer screen rather than enlarged. On a phone's viewport, narrower than the main window was designed, the
whole desktop is scaled to fit its width, still crisp, and a tap (a touch screen has no hover) pins a
circle's popup, which its Done button closes."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import CIRCLES, HELP, changed_box, photo_matches, read_rgb, uniform_block_share
from webpage import (PageServer, board, board_pixels, errors, page_folder, rect, screenshot, shown_form, start_browser,
                     tap, title_strip_middle, wait)

USB = "USB Connector"


class WebScreensTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.photo = read_rgb(os.environ["BOARD_PHOTO"])[2]

    def open(self, width, height, ratio, touch=False):
        """The page in a browser of that viewport, with the instructions that open at start-up closed; the main
        window."""
        server = PageServer(page_folder())
        self.addCleanup(server.stop)
        self.driver = start_browser(width, height, ratio, touch)
        self.addCleanup(self.driver.quit)
        self.driver.get(server.url)
        instructions = wait(self.driver, lambda d: shown_form(d, HELP), "the instructions")
        close = instructions.find_element(By.CSS_SELECTOR, ".close")
        if touch:
            x, y, w, h = rect(self.driver, close)
            tap(self.driver, x + w // 2, y + h // 2)
        else:
            close.click()
        wait(self.driver, lambda d: not shown_form(d, HELP), "the instructions to close")
        return self.driver.find_elements(By.CSS_SELECTOR, ".form")[0]

    def shown_as_painted(self, ratio, name, unlike=None):
        """Waits until the screen shows the board's canvas pixel for pixel, at `ratio` device pixels to the CSS
        pixel (and differs from the screenshot `unlike`); that screenshot."""
        x, y, w, h = rect(self.driver, board(self.driver))

        def shown(driver):
            width, height, pixels = board_pixels(driver)
            shot = screenshot(driver, name)
            return shot if (width, height) == (w * ratio, h * ratio) and (not unlike or shot.rgb != unlike.rgb) and \
                shot.block(x * ratio, y * ratio, width, height) == pixels else None
        return wait(self.driver, shown, "the board's pixels on the screen as painted")

    def test_the_board_and_title_stand_in_place_and_the_screen_shows_the_pixels_painted_at_each_ratio(self):
        width, height = 1280, 800
        for ratio in (1, 2):
            with self.subTest(ratio=ratio):
                window = self.open(width, height, ratio)
                self.assertEqual(rect(self.driver, window), (0, 0, width, height))
                client = rect(self.driver, window.find_element(By.CSS_SELECTOR, ".client"))
                x, y, w, h = rect(self.driver, board(self.driver))
                self.assertEqual((x - client[0], y - client[1], w, h),
                                 ((width - 600) // 2, (height - 288) // 2, 600, 288))
                shot = self.shown_as_painted(ratio, "web-ratio-{}".format(ratio))
                middle = title_strip_middle(shot, client, ratio)
                self.assertIsNotNone(middle, "no title strip drawn")
                self.assertLess(abs(middle - (client[0] + client[2] / 2)), 3, "the title strip is not centred")
                if ratio == 1:
                    # The photograph is the reference the desktop suites compare with.
                    self.assertTrue(photo_matches(shot, (x, y), self.photo, CIRCLES.values()))
                else:
                    # The keyboard's focus mark lights the first circle: its marker was rendered for this screen.
                    ActionChains(self.driver).send_keys(Keys.TAB).perform()
                    lit = self.shown_as_painted(ratio, "web-ratio-2-marker", unlike=shot)
                    box = changed_box(shot, lit)
                    self.assertLess(uniform_block_share(shot, lit, box), 0.5, "the marker looks enlarged")
                self.assertEqual(errors(self.driver), [])
                self.doCleanups()

    def test_on_a_phone_the_desktop_fits_the_width_and_a_tap_pins_a_popup_that_done_closes(self):
        width, height, ratio = 360, 740, 2
        window = self.open(width, height, ratio, touch=True)
        x, y, w, h = rect(self.driver, window)
        self.assertEqual((x, y, w), (0, 0, width))
        bx, by, bw, bh = rect(self.driver, board(self.driver))
        self.assertTrue(0 <= bx and bx + bw <= width and 0 <= by and by + bh <= height, "the board is cut off")
        self.assertLess(bw, 600)
        # Crisp: the canvas holds as many pixels as the screen shows of it.
        wait(self.driver, lambda d: abs(board_pixels(d)[0] - d.execute_script(
            "return arguments[0].getBoundingClientRect().width * devicePixelRatio;", board(d))) <= 1,
            "the board painted at the screen's resolution")
        screenshot(self.driver, "web-phone")

        def pressed(driver):
            return driver.find_element(By.CSS_SELECTOR, '[aria-label="{}"][aria-pressed]'.format(USB)) \
                .get_attribute("aria-pressed") == "true"

        left, top, cw, ch = CIRCLES[USB]
        tap(self.driver, bx + (left + cw / 2) * bw / 600, by + (top + ch / 2) * bh / 288)
        popup = wait(self.driver, lambda d: shown_form(d, USB), "the USB connector's popup")
        wait(self.driver, pressed, "the popup pinned")
        screenshot(self.driver, "web-phone-usb-popup")
        done = next(b for b in popup.find_elements(By.CSS_SELECTOR, "button") if b.text == "Done")
        dx, dy, dw, dh = rect(self.driver, done)
        tap(self.driver, dx + dw // 2, dy + dh // 2)
        wait(self.driver, lambda d: not shown_form(d, USB), "Done to close the popup")
        self.assertFalse(pressed(self.driver))
        self.assertEqual([f.get_attribute("aria-label") for f in self.driver.find_elements(By.CSS_SELECTOR, ".form")
                          if f.is_displayed()], [window.get_attribute("aria-label")], "a tap left a window open")
        self.assertEqual(errors(self.driver), [])


if __name__ == "__main__":
    unittest.main()
