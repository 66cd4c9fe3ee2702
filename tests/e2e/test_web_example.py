"""The example product's web page in headless Chromium, where no driver library can be: the page shows
what the desktop shows without one, the title strip saying that no card was found and the card list
opening by itself with "No Card Found"."""
import unittest

from selenium.webdriver.common.by import By

from webpage import PageServer, errors, page_folder, screenshot, shown_form, start_browser, wait

CARDS = "EXAMPLE QIO4 Cards installed"


class WebExampleTest(unittest.TestCase):
    def setUp(self):
        self.server = PageServer(page_folder())
        self.addCleanup(self.server.stop)
        self.driver = start_browser(1280, 800)
        self.addCleanup(self.driver.quit)
        self.driver.get(self.server.url)

    def test_without_the_driver_library_the_card_list_says_no_card_was_found(self):
        cards = wait(self.driver, lambda d: shown_form(d, CARDS), "the card list")
        memo = cards.find_element(By.CSS_SELECTOR, "textarea")
        self.assertEqual(memo.get_attribute("value"), "No Card Found")
        self.assertIsNotNone(memo.get_attribute("readonly"))
        screenshot(self.driver, "web-example-no-card")
        self.assertEqual(errors(self.driver), [])


if __name__ == "__main__":
    unittest.main()
