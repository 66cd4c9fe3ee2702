"""A product's web page in headless Chromium, driven through Selenium: the page's folder served on
127.0.0.1 by python3's http.server, a browser of a fixed viewport and device pixel ratio, screenshots
as PNG files read pixel by pixel. Nothing waits a fixed time: each step waits for what it checks."""
import base64
import functools
import http.server
import os
import subprocess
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

    def __init__(self, folder, handler_class=QuietHandler):
        handler = functools.partial(handler_class, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:{}/".format(self.httpd.server_address[1])
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_browser(width, height, ratio=1, touch=False):
    """Headless Chromium showing a viewport of width x height CSS pixels at device pixel ratio `ratio`; with
    `touch`, as a phone: a mobile viewport and a touch screen."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size={},{}".format(width, height), "--force-device-scale-factor={}".format(ratio),
                     "--hide-scrollbars", "--force-color-profile=srgb"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def tap(driver, x, y):
    """A finger's tap at (x, y) in CSS pixels of the viewport."""
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def rect(driver, element):
    """Where `element` stands in the viewport, in CSS pixels rounded: x, y, width, height."""
    r = driver.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.x, r.y, r.width, r.height];",
                              element)
    return tuple(round(v) for v in r)


def board(driver):
    """The board's element: the group the page's accessibility names after the card."""
    return driver.find_element(By.CSS_SELECTOR, '[role="group"]')


def board_pixels(driver):
    """What the program painted on the board's canvas, as it holds it (device pixels): width, height and the
    RGB bytes."""
    width, height, data = driver.execute_script("""
        const canvas = arguments[0].querySelector("canvas");
        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let text = "";
        for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return [canvas.width, canvas.height, btoa(text)];""", board(driver))
    return width, height, base64.b64decode(data)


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


def title_strip_middle(shot, client, ratio=1):
    """The middle of the title strip's dark text in the top 30 pixels of the client area (x, y, width, height
    in CSS pixels) of a screenshot at device pixel ratio `ratio`, in CSS pixels; None where no strip is drawn."""
    x, y, w, _ = (round(v * ratio) for v in client)
    dark = [px for py in range(y, y + 30 * ratio) for px in range(x, x + w) if max(shot.pixel(px, py)) < 80]
    return (min(dark) + max(dark)) / 2 / ratio if len(dark) > 100 * ratio * ratio else None


def serious_accessibility_violations(driver):
    """What axe-core (installed by scripts/deps.sh --web from the npm registry, put into the page here) finds
    in the page as it is now, of serious or critical impact: rule, impact, help and the elements' selectors."""
    root = subprocess.run(["npm", "root", "-g"], check=True, capture_output=True, text=True).stdout.strip()
    with open(os.path.join(root, "axe-core", "axe.min.js")) as f:
        driver.execute_script(f.read())
    driver.set_script_timeout(TIMEOUT)
    violations = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, { resultTypes: ["violations"] }).then((r) => done(r.violations), (e) => done(String(e)));""")
    if isinstance(violations, str):
        raise AssertionError("axe-core failed: " + violations)
    return [(v["id"], v["impact"], v["help"], [n["target"] for n in v["nodes"]]) for v in violations
            if v["impact"] in ("serious", "critical")]


def errors(driver):
    """What the page reported as errors on its console."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def page_folder():
    return os.environ["WEB_PAGE"]
