"""What a screen reader reads of the Windows program under Wine, from a process of its own through the
Windows accessibility interface (tests/e2e/accessibleclient): the board is a group of the four circles,
each a push button named by its title, described by its kind, placed where it is drawn, pressed while its
popup is pinned and pinned by its default action; the focus event follows the arrows from circle to
circle, and get_accFocus names the circle that has the focus. Each test leaves what it read next to its
screenshots (<test>-board.txt, <test>-focus.txt)."""
import os
import subprocess
import tempfile
import unittest

import wine
from harness import BoardTestCase, Display, screenshot_path

CLIENT = os.environ.get("ACCESSIBLE_CLIENT", "")
TITLES = ["DC Power Connector", "USB Connector", "Serial Connector", "LEDs"]
ROLE_SYSTEM_GROUPING, ROLE_SYSTEM_PUSHBUTTON = 0x14, 0x2b
STATE_SYSTEM_FOCUSED, STATE_SYSTEM_PRESSED, STATE_SYSTEM_FOCUSABLE = 0x4, 0x8, 0x100000


class Node:
    """One line of the client's description: an object or child as a screen reader reads it."""

    def __init__(self, line):
        name, description, role, location, states, action = line.split("\t")
        self.name, self.description, self.action = name, description, action
        self.role, self.states = int(role), int(states, 16)
        self.location = tuple(int(n) for n in location.split())

    def has(self, state):
        return bool(self.states & state)


class WindowsAccessibilityTest(BoardTestCase):
    def client(self, *args):
        """Runs the client under Wine with `args`; fails the test with what it said when it fails."""
        with tempfile.TemporaryFile("w+") as err:
            status = subprocess.run([wine.LOADER, CLIENT, *args], env=wine.environment(self.display.env),
                                    stdout=subprocess.DEVNULL, stderr=err, timeout=wine.TOOL_TIMEOUT).returncode
            err.seek(0)
            self.assertEqual(status, 0, "accessibleclient {}: {}".format(" ".join(args), err.read()))

    def board(self):
        """The board and its children as the client reads them, and the name of the child that has the focus."""
        path = screenshot_path(self.case_name() + "-board.txt")
        self.client("board", "Setup", path)
        with open(path) as f:
            lines = f.read().splitlines()
        nodes = [Node(line) for line in lines[:-1]]
        return nodes[0], nodes[1:], lines[-1].split("\t")[1]

    def watch_focus(self):
        """Starts listening for focus events; gives a function that reads the names announced so far."""
        path = screenshot_path(self.case_name() + "-focus.txt")
        if os.path.exists(path):
            os.remove(path)
        watcher = subprocess.Popen([wine.LOADER, CLIENT, "watch", path], env=wine.environment(self.display.env),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(watcher.wait)
        self.addCleanup(watcher.kill)

        def announced():
            if not os.path.exists(path):
                return []
            with open(path) as f:
                return f.read().splitlines()
        Display.wait_for(lambda: announced()[:1] == ["ready"], what="the client listening for focus events")
        return lambda: announced()[1:]

    def test_the_board_reads_as_its_circles_where_they_are_drawn(self):
        board, circles, focus = self.board()
        self.assertEqual((board.name, board.role), ("TESSARO board", ROLE_SYSTEM_GROUPING))
        self.assertEqual([c.name for c in circles], TITLES)
        for circle in circles:
            with self.subTest(circle.name):
                self.assertEqual((circle.role, circle.description, circle.action),
                                 (ROLE_SYSTEM_PUSHBUTTON, "information", "Pin"))
                self.assertEqual(circle.location, self.circle(circle.name))
                self.assertFalse(circle.has(STATE_SYSTEM_PRESSED))
                self.assertTrue(circle.has(STATE_SYSTEM_FOCUSABLE))
        self.assertEqual(focus, "TESSARO board")  # itself: no circle shows the focus before a key

    def test_the_focus_event_follows_the_arrows_from_circle_to_circle(self):
        announced = self.watch_focus()
        # Tab shows the focus mark on the first circle; the arrows move it to the nearest circle their way.
        for key, title in [("Tab", "DC Power Connector"), ("Up", "USB Connector"), ("Right", "Serial Connector"),
                           ("Left", "USB Connector")]:
            before = self.screen()
            self.key(key)
            self.wait_for_change(self.circle(title), before, "the focus mark on " + title, "mark-" + title.split()[0])
            Display.wait_for(lambda: announced()[-1:] == [title], what="the focus event of " + title)
        _, circles, focus = self.board()
        self.assertEqual(focus, "USB Connector")
        self.assertEqual([c.name for c in circles if c.has(STATE_SYSTEM_FOCUSED)], ["USB Connector"])
        # Each move announced once, after the board's window.
        self.assertEqual(announced()[-4:], ["DC Power Connector", "USB Connector", "Serial Connector", "USB Connector"])

    def test_the_default_action_pins_a_circles_popup(self):
        self.client("pin", "Setup", "Serial Connector")
        popup = self.popup("Serial Connector")
        popup.wait_active()
        self.wait_painted(popup, self.start, name="pinned")
        _, circles, _ = self.board()
        self.assertEqual([c.name for c in circles if c.has(STATE_SYSTEM_PRESSED)], ["Serial Connector"])


if __name__ == "__main__":
    unittest.main()
