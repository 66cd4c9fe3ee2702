"""Saves a screenshot of a product's web page, served at URL, as headless Chromium shows it once the
instructions window has opened by itself: python3 scripts/web_screenshot.py URL PNG"""
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from selenium.webdriver.common.by import By  # noqa: E402

from webpage import screenshot, start_browser, wait  # noqa: E402

url, target = sys.argv[1:3]
driver = start_browser(1280, 800)
try:
    driver.get(url)
    wait(driver, lambda d: any(f.is_displayed() and (f.get_attribute("aria-label") or "").startswith("Instructions")
                               for f in d.find_elements(By.CSS_SELECTOR, ".form")), "the instructions window")
    os.environ["SCREENSHOT_DIR"] = os.path.dirname(os.path.abspath(target))
    shot = screenshot(driver, os.path.splitext(os.path.basename(target))[0])
    if os.path.abspath(shot.path) != os.path.abspath(target):
        shutil.move(shot.path, target)
finally:
    driver.quit()
