"""The program looks the same whatever palette the desktop has: under a dark desktop theme (a KDE colour
scheme, which Qt reads by itself) the instructions and a popup with tabs, text and buttons are painted
pixel for pixel as under the default light one, with no dark native control on a light window."""
import os
import tempfile
import unittest

from harness import HELP, Display, Program, Screenshot

SETTINGS = os.environ.get("SETTINGS_PROGRAM", "")
SERIAL = "Serial Connector"

# A dark colour scheme, with a selection colour no light theme has.
DARK_SCHEME = """[Colors:Window]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=239,240,241
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=255,0,0
ForegroundNormal=255,255,255
"""


def dark_desktop(folder):
    """The environment of a KDE session whose colour scheme is dark."""
    with open(os.path.join(folder, "kdeglobals"), "w") as f:
        f.write(DARK_SCHEME)
    return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5", "XDG_CONFIG_HOME": folder}


class ThemeTest(unittest.TestCase):
    def windows_under(self, env, name, expected=None):
        """The insides of the instructions and of the serial connector's popup as pixels, under a desktop
        of `env`; with `expected`, each is waited for until it shows what it showed there."""
        display = Display()
        self.addCleanup(display.close)
        program = Program(display, SETTINGS, extra_env=env)
        self.addCleanup(program.stop)
        shown = {}
        help_window = program.window(HELP)
        help_window.wait_active()
        shown[HELP] = self.painted(display, help_window, name + "-help", expected and expected[HELP])
        display.x("wmctrl", "-i", "-c", help_window.id)
        program.wait_hidden(HELP)
        main = program.window("Setup")
        main.wait_active()
        display.x("xdotool", "key", "Tab", "Tab", "Tab", "Return")  # to the third circle, and pin its popup
        popup = program.window(SERIAL)
        popup.wait_active()
        shown[SERIAL] = self.painted(display, popup, name + "-serial", expected and expected[SERIAL])
        return shown

    def painted(self, display, window, name, expected):
        """The window's inside once painted: the same in two grabs running (or, with `expected`, as expected)."""
        x, y, w, h = window.geometry()
        last = [None]

        def settled():
            pixels = Screenshot(display).block(x, y, w, h)
            done = pixels == expected if expected else pixels == last[0]
            last[0] = pixels
            return pixels if done else None

        try:
            return display.wait_for(settled, what="the {} window as under a light desktop".format(name))
        finally:
            Screenshot(display, "theme-" + name)

    def test_a_dark_desktop_theme_leaves_the_windows_as_they_are(self):
        light = self.windows_under({}, "light")
        with tempfile.TemporaryDirectory() as folder:
            self.windows_under(dark_desktop(folder), "dark", light)


if __name__ == "__main__":
    unittest.main()
