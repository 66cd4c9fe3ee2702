"""What a screen reader reads of the program, through AT-SPI on the accessibility bus of a D-Bus session of
the test's own: the windows are frames and dialogs named by their captions; the board is a group of the
four circles, each a push button named by its title, described by its kind, placed where it is drawn,
pressed while its popup is pinned and pinned by its action; the popups' text, the pinouts, the title
strip and the help and support texts read as text. Each test leaves the tree it read next to its
screenshots (<test>-tree.txt)."""
import os
import subprocess
import unittest

from harness import CIRCLES, HELP, Display, ProgramTestCase, find_board, read_rgb, screenshot_path

PHOTO = os.environ.get("BOARD_PHOTO", "")
TITLES = ["DC Power Connector", "USB Connector", "Serial Connector", "LEDs"]
pyatspi = None
GLib = None
session_bus = None


def setUpModule():
    """One session bus for the suite: this process's accessibility library connects to a bus once. The bus
    starts the accessibility bus and registry when first asked for them, and they end with it."""
    global pyatspi, GLib, session_bus
    session_bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session_bus.stdout.readline().strip()
    # The accessibility bus is asked of the session bus, never read from a display's root window.
    os.environ.pop("DISPLAY", None)
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    import pyatspi as module
    from gi.repository import GLib as glib
    pyatspi, GLib = module, glib


def tearDownModule():
    session_bus.terminate()
    session_bus.wait()
    session_bus.stdout.close()


def nodes(root):
    """The accessible `root` and everything below it, depth first."""
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find(root, role, name=None, showing=True):
    """The first node below `root` of `role` (and `name`), showing on screen unless told otherwise."""
    for node in nodes(root):
        if node.getRoleName() == role and (name is None or node.name == name) and \
                (not showing or node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(node):
    return node.queryText().getText(0, -1)


def pressed(node):
    return node.getState().contains(pyatspi.STATE_PRESSED)


def describe(root, depth=0):
    """The tree as a person reads it: role, name, description, extents, states and text of each node."""
    states = sorted(pyatspi.stateToString(s) for s in root.getState().getStates())
    line = "{}{} {!r} {!r} {} [{}]".format("  " * depth, root.getRoleName(), root.name, root.description,
                                            extents(root) if depth else "", " ".join(states))
    if "Text" in root.get_interfaces():
        line += " text=" + repr(text_of(root))
    return [line] + [l for i in range(root.childCount) for l in describe(root.getChildAtIndex(i), depth + 1)]


class AccessibilityTest(ProgramTestCase):
    program_env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def setUp(self):
        super().setUp()
        self.main = self.program.window("Setup")
        self.app = Display.wait_for(self.application, what="the program on the accessibility bus")
        self.addCleanup(self.save_tree)

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.program.process.pid:
                return app
        return None

    def save_tree(self):
        with open(screenshot_path(self.case_name() + "-tree.txt"), "w") as f:
            f.write("\n".join(describe(self.app)) + "\n")

    def wait_for_node(self, role, name=None, within=None, what=None):
        def found():
            try:
                return find(within or self.app, role, name)
            except GLib.Error:  # a window that the program is still building or taking away
                return None
        return Display.wait_for(found, what=what or "a {} named {!r}".format(role, name))

    def board_origin(self):
        _, _, photo = read_rgb(PHOTO)
        shot = self.wait_for_screen(lambda s: find_board(s, self.main, photo), "the board", "board")
        return find_board(shot, self.main, photo)

    def test_the_windows_the_title_strip_and_the_board_with_its_circles_where_they_are_drawn(self):
        frame = self.wait_for_node("frame", "Setup")
        help_dialog = self.wait_for_node("dialog", HELP)
        self.assertIn("This program will help you configure", text_of(self.wait_for_node("text", within=help_dialog)))
        self.wait_for_node("push button", "Start", help_dialog)
        title_strip = self.wait_for_node("label", "TESSARO Settings Program", frame)
        self.assertEqual(text_of(title_strip), "TESSARO Settings Program")
        self.dismiss_help()
        # The photograph's place on the screen, found in a screenshot, and each circle's place on it.
        bx, by = self.board_origin()
        board = self.wait_for_node("panel", "TESSARO board", frame)  # Qt shows a group as a panel
        circles = [board.getChildAtIndex(i) for i in range(board.childCount)]
        self.assertEqual([c.name for c in circles], TITLES)
        for circle in circles:
            with self.subTest(circle.name):
                self.assertEqual((circle.getRoleName(), circle.description), ("push button", "information"))
                left, top, width, height = CIRCLES[circle.name]
                self.assertEqual(extents(circle), (bx + left, by + top, width, height))
                self.assertFalse(pressed(circle))

    def test_a_circle_is_pressed_while_its_popup_is_pinned_and_the_popup_reads(self):
        self.dismiss_help()
        bx, by = self.board_origin()
        board = self.wait_for_node("panel", "TESSARO board")
        usb = find(board, "push button", "USB Connector")
        left, top, width, height = CIRCLES["USB Connector"]
        centre = bx + left + width // 2, by + top + height // 2
        # Hovering opens the popup without pinning it: not pressed yet.
        self.move(*centre)
        popup = self.wait_for_node("dialog", "USB Connector")
        self.assertFalse(pressed(usb))
        self.click(*centre)
        Display.wait_for(lambda: pressed(usb), what="the USB circle pressed")
        self.shot("pinned")
        self.assertEqual([c.name for c in nodes(board) if c.getRoleName() == "push button" and pressed(c)],
                         ["USB Connector"])
        window = self.program.window("USB Connector")
        self.assertEqual(extents(popup), window.geometry())
        memo = self.wait_for_node("text", within=popup)
        self.assertTrue(text_of(memo).startswith("The USB connector is a Type A high-retention connector"))
        # Done closes it, and the circle is released.
        x, y, w, h = window.geometry()
        done = self.wait_for_node("push button", "Done", popup)
        self.assertEqual(extents(done), (x + w - 64, y + h - 44, 58, 25))
        self.click(x + w - 64 + 29, y + h - 44 + 12)
        self.program.wait_hidden("USB Connector")
        Display.wait_for(lambda: not pressed(usb), what="the USB circle released")

    def test_a_circles_action_pins_its_popup(self):
        self.dismiss_help()
        board = self.wait_for_node("panel", "TESSARO board")
        serial = find(board, "push button", "Serial Connector")
        self.assertTrue(serial.getState().contains(pyatspi.STATE_FOCUSABLE))
        action = serial.queryAction()
        self.assertEqual([action.getName(i) for i in range(action.nActions)], ["Pin"])
        action.doAction(0)
        self.program.window("Serial Connector").wait_active()
        Display.wait_for(lambda: pressed(serial), what="the serial circle pressed")
        self.shot("pinned-by-action")

    def test_the_pinouts_and_the_support_text_read(self):
        self.dismiss_help()
        bx, by = self.board_origin()
        left, top, width, height = CIRCLES["Serial Connector"]
        self.click(bx + left + width // 2, by + top + height // 2)
        popup = self.wait_for_node("dialog", "Serial Connector")
        pages = self.wait_for_node("page tab list", within=popup)
        self.assertEqual([pages.getChildAtIndex(i).name for i in range(3)], ["DB9 Male", "RJ12", "RJ45"])
        db9 = self.wait_for_node("page tab", "DB9 Male", pages)
        self.assertEqual(text_of(self.wait_for_node("label", "Standard", db9)), "Standard")
        pinout = "1\tN/C\n2\tRX\n3\tTX\n4\tN/C\n5\tGND\n6\tN/C\n7\tRTS\n8\tCTS\n9\tN/C"
        self.assertEqual(text_of(self.wait_for_node("label", pinout, db9)), pinout)
        # The pages not shown are there, hidden.
        rj45 = find(pages, "page tab", "RJ45", showing=False)
        self.assertIsNotNone(find(rj45, "label", "1\tN/C\n2\tN/C\n3\tN/C\n4\tGND\n5\tRX\n6\tTX\n7\tCTS\n8\tRTS",
                                  showing=False))
        self.assertFalse(rj45.getState().contains(pyatspi.STATE_SHOWING))
        # The support window, from the Help menu.
        x, y, w, h = self.main.geometry()
        self.click(x + w - 20, y + h - 20)
        self.main.wait_active()
        self.open_menu("alt+h")
        self.key("Down")
        self.key("Return")
        support = self.wait_for_node("dialog", "Technical Support")
        self.assertTrue(text_of(self.wait_for_node("text", within=support)).startswith(
            "There are several ways to get technical support."))
        self.wait_for_node("push button", "Close", support)


if __name__ == "__main__":
    unittest.main()
