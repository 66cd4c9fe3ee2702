"""Starting the program: what the desktop knows it by (every window has the class its desktop entry names
and the program's icon), on a Wayland session through XWayland, and a clean failure when there is no
display to open."""
import os
import subprocess
import sys
import tempfile
import unittest

from harness import HELP, Display, Program, ProgramTestCase, screenshot_path

PROGRAM = os.environ.get("SETTINGS_PROGRAM", "")
DESKTOP_ENTRY = os.environ.get("DESKTOP_ENTRY", "")
ICON_DIR = os.environ.get("ICON_DIR", "")
WINDOW_ICON_CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "window_icon.py")
# A Wayland session that the program must not use: nothing listens on this socket.
WAYLAND = {"WAYLAND_DISPLAY": "wayland-e2e-absent", "QT_QPA_PLATFORM": "wayland"}


def desktop_entry_wm_class():
    with open(DESKTOP_ENTRY) as f:
        keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return keys["StartupWMClass"]


class IdentityTest(ProgramTestCase):
    def test_every_window_has_the_desktop_entry_class_and_the_icon(self):
        for title in ("Setup", HELP):
            window = self.program.window(title)
            with self.subTest(title):
                wm_class = self.display.x("xprop", "-id", window.id, "WM_CLASS").split("=")[1]
                self.assertEqual(wm_class.split(",")[1].strip(' "\n'), desktop_entry_wm_class())
                icon = self.display.x("xprop", "-id", window.id, "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+",
                                      "_NET_WM_ICON", check=False)
                check = subprocess.run([sys.executable, WINDOW_ICON_CHECK, ICON_DIR], input=icon, text=True,
                                       capture_output=True)
                self.assertEqual(check.returncode, 0, check.stderr)


class WaylandSessionTest(unittest.TestCase):
    def test_runs_through_xwayland_and_says_nothing(self):
        display = Display()
        self.addCleanup(display.close)
        log = screenshot_path("wayland-session-output.txt")
        # A session has its runtime folder, without which Qt says that it made one.
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        program = Program(display, PROGRAM, log, extra_env=dict(WAYLAND, XDG_RUNTIME_DIR=runtime.name))
        self.addCleanup(program.stop)
        program.window("Setup")
        program.window(HELP)
        with open(log) as f:
            self.assertEqual(f.read(), "")


class NoDisplayTest(unittest.TestCase):
    def test_one_line_naming_the_problem_and_status_1(self):
        advice = "; set DISPLAY or run through scripts/run.sh\n"
        cases = [
            ("no display", {}, "cannot open the display: DISPLAY is not set"),
            ("a display nobody serves", {"DISPLAY": ":4093"}, "cannot open the display :4093"),
            ("Wayland without XWayland", WAYLAND,
             "cannot open the display: this Wayland session has no XWayland, which the program's windows need"),
        ]
        session = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")
        for what, env, message in cases:
            with self.subTest(what):
                environment = {k: v for k, v in os.environ.items() if k not in session}
                result = subprocess.run([PROGRAM], env=dict(environment, **env), capture_output=True, text=True,
                                        timeout=60)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (1, "", "Settings: " + message + advice))


if __name__ == "__main__":
    unittest.main()
