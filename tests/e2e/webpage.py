"""A product's web page in headless Chromium, driven through Selenium: the page's folder served on
127.0.0.1 by python3's http.server, a browser of a fixed viewport and device pixel ratio, screenshots
as PNG files read pixel by pixel. Nothing waits a fixed time: each step waits for what it checks."""
import functools
import http.server
import os
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from harness import Screenshot, screenshot_path

# Long enough for a loaded machine to compile the page's WebAssembly.
TIMEOUT = int(os.environ.get("WEB_TIMEOUT", 90))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageServer:
    """Serves `folder` on 127.0.0.1 at a free port, in a thread, until stopped."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:{}/".format(self.httpd.server_address[1])
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_browser(width, height, ratio=1):
    """Headless Chromium showing a viewport of width x height CSS pixels at device pixel ratio `ratio`."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size={},{}".format(width, height), "--force-device-scale-factor={}".format(ratio),
                     "--hide-scrollbars", "--force-color-profile=srgb"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
    return driver


def wait(driver, condition, what):
    """Waits for `condition(driver)` to hold (to give something other than None or False), and returns it."""
    return WebDriverWait(driver, TIMEOUT, poll_frequency=0.1).until(condition, "timed out waiting for " + what)


def screenshot(driver, name):
    """The viewport as a screenshot, saved as `name`.png in the screenshot folder."""
    path = screenshot_path(name + ".png")
    with open(path, "wb") as f:
        f.write(driver.get_screenshot_as_png())
    return Screenshot.read(path)


def shown_form(driver, label):
    """The shown window whose caption is `label`, or None."""
    for form in driver.find_elements(By.CSS_SELECTOR, ".form"):
        if form.get_attribute("aria-label") == label and form.is_displayed():
            return form
    return None


def open_dialog(driver, caption):
    """The open modal dialog (a message box) whose caption is `caption`, or None."""
    for dialog in driver.find_elements(By.CSS_SELECTOR, "dialog[open]"):
        if dialog.find_element(By.CSS_SELECTOR, ".caption").text == caption:
            return dialog
    return None


def errors(driver):
    """What the page reported as errors on its console."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def page_folder():
    return os.environ["WEB_PAGE"]
