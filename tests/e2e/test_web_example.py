"""The example product's web page in headless Chromium, where no driver library can be: the page shows
what the desktop shows without one, the title strip saying that no card was found and the card list
opening by itself with "No Card Found"; a calibration run finds every channel failing and asks in a
modal dialog, which Retry answers by a click (the run goes on and asks again) and Esc answers Cancel
(the run ends)."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webpage import PageServer, errors, open_dialog, page_folder, screenshot, shown_form, start_browser, wait

CARDS = "EXAMPLE QIO4 Cards installed"
CALIBRATION = "A/D Calibration"
PROMPT = "Total A/D failure"
HELP = "Instructions for Settings utility"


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

    def test_the_failure_prompt_is_a_modal_dialog_that_retries_on_a_click_and_cancels_on_esc(self):
        # The windows that open by themselves closed first: the card list's Close button takes Alt+C.
        for title in (HELP, CARDS):
            window = wait(self.driver, lambda d: shown_form(d, title), title)
            window.find_element(By.CSS_SELECTOR, ".caption .close").click()
            wait(self.driver, lambda d: not shown_form(d, title), title + " closed")
        keys = ActionChains(self.driver)
        keys.key_down(Keys.ALT).send_keys("c").key_up(Keys.ALT).perform()  # the Calibration menu, on its first entry
        wait(self.driver, lambda d: d.execute_script("return document.activeElement.textContent.trim()") == CALIBRATION,
             "the Calibration menu open")
        keys.send_keys(Keys.ENTER).perform()
        popup = wait(self.driver, lambda d: shown_form(d, CALIBRATION), "the calibration popup")
        start = popup.find_element(By.XPATH, ".//button[normalize-space()='Start']")
        start.click()

        prompt = wait(self.driver, lambda d: open_dialog(d, PROMPT), "the failure prompt")
        self.assertEqual(prompt.find_element(By.CSS_SELECTOR, ".message").text,
                         "Total A/D failure. The card may not be installed, or it may be installed at a different "
                         "base address.")
        buttons = prompt.find_elements(By.TAG_NAME, "button")
        self.assertEqual([b.text for b in buttons], ["Retry", "Cancel"])
        # Retry's access letter underlined; Cancel, the default, has the focus.
        self.assertEqual(buttons[0].find_element(By.TAG_NAME, "u").text, "R")
        self.assertEqual(self.driver.switch_to.active_element, buttons[1])
        screenshot(self.driver, "web-example-failure-prompt")
        # The page under the dialog takes no input: the click lands on the dialog's backdrop.
        self.assertEqual(self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2).closest('dialog') !== null;",
            start), True)

        buttons[0].click()  # Retry: the run goes on, fails again and asks again
        wait(self.driver, lambda d: not open_dialog(d, PROMPT), "the prompt answered")
        prompt = wait(self.driver, lambda d: open_dialog(d, PROMPT), "the prompt again after the next step")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()  # Cancel
        wait(self.driver, lambda d: not open_dialog(d, PROMPT), "the prompt answered by Esc")
        # The run ended: its button says Start again and no prompt follows.
        wait(self.driver, lambda d: start.text == "Start", "the Start button back")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "dialog"), [])
        screenshot(self.driver, "web-example-after-cancel")
        self.assertEqual(errors(self.driver), [])


if __name__ == "__main__":
    unittest.main()
