"""Every window where and as it was designed, on the real screen: the popups' outer frames at their
designed places on two screen sizes and under two window managers, tool windows with a close box only,
a main window that is not maximised filling the work area, and exit with everything open."""
import ctypes
import os
import subprocess
import unittest

from harness import CIRCLES, HELP, UNDER_WINE, Display, Program, Screenshot, find_board, read_rgb

SETTINGS = os.environ.get("SETTINGS_PROGRAM", "")
PHOTO = os.environ.get("BOARD_PHOTO", "")
CALIBRATION = os.environ.get("CALIBRATION_PROGRAM", "")
# Where each panel was designed on the main window, and the client size of its popup once shown
# (the LEDs' popup grows by 160 pixels when it first takes the focus). The first popup is one the
# screen's edge moves, so its place is computed from a frame known before the window is framed.
PANELS = {"Serial Connector": (671, 504, 194, 278), "LEDs": (304, 120, 297, 278),
          "DC Power Connector": (0, 504, 241, 182), "USB Connector": (0, 112, 257, 118)}
BOARD_DESIGNED = (150, 210)
BOARD_SIZE = (600, 288)


def work_area(display):
    values = display.x("xprop", "-root", "_NET_WORKAREA").split("=")[1].split(",")
    x, y, w, h = (int(v) for v in values[:4])
    return x, y, w, h


class Dock:
    """A desktop panel along the bottom edge that reserves its height, as a taskbar does."""

    def __init__(self, display, height):
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint] + [ctypes.c_ulong] * 2
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        for name in ("XMapWindow", "XFlush", "XCloseDisplay"):
            getattr(x11, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_ulong] if name == "XMapWindow" else [])
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(display.name.encode())
        width, screen_height = (int(v) for v in display.x("xdotool", "getdisplaygeometry").split())
        window = x11.XCreateSimpleWindow(self.dpy, x11.XDefaultRootWindow(self.dpy), 0, screen_height - height,
                                         width, height, 0, 0, 0)
        atom = lambda name: x11.XInternAtom(self.dpy, name.encode(), 0)
        dock = (ctypes.c_long * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
        x11.XChangeProperty(self.dpy, window, atom("_NET_WM_WINDOW_TYPE"), 4, 32, 0, dock, 1)  # XA_ATOM
        strut = (ctypes.c_long * 4)(0, 0, 0, height)
        x11.XChangeProperty(self.dpy, window, atom("_NET_WM_STRUT"), 6, 32, 0, strut, 4)  # XA_CARDINAL
        x11.XMapWindow(self.dpy, window)
        x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class Session:
    """A display with a window manager and the program on it, its main window up; closed by the test's
    clean-up, or at the end of a `with` block."""

    def __init__(self, test, path, size="1280x800", wm="openbox", main_title="Setup", monitors=1):
        self.display = Display(size, wm, monitors)
        self.program = None
        test.addCleanup(self.close)
        self.program = Program(self.display, path)
        self.main = self.program.window(main_title)
        self.screen = tuple(int(v) for v in size.split("x"))

    def close(self):
        """Ends the program and the display, once."""
        if self.program:
            self.program.stop()
            self.program = None
        if self.display:
            self.display.close()
            self.display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def choose(self, menu_key, entry_key):
        """Opens a menu of the window that has the focus and, once it is mapped, chooses an entry."""
        self.display.x("xdotool", "key", "--clearmodifiers", menu_key)
        self.program.menu()
        self.display.x("xdotool", "key", "--clearmodifiers", entry_key)

    def close_help(self):
        self.display.x("wmctrl", "-i", "-c", self.program.window(HELP).id)
        self.display.wait_for(lambda: not self.program.visible(HELP), what="instructions closed")

    def shot(self, name):
        return Screenshot(self.display, "placement-" + name)


class PlacementTest(unittest.TestCase):
    def find_board(self, session):
        """The board's place on the screen and in the main window's client area."""
        _, _, photo = read_rgb(PHOTO)
        screen = session.display.wait_for(lambda: find_board(session.shot("board"), session.main, photo), what="board")
        x, y, _, _ = session.main.geometry()  # the window's inside: menu bar and client area
        shot = session.shot("menu")
        client_y = y
        while shot.pixel(screen[0] - 1, client_y) != (255, 255, 255):  # below the menu bar, the white client area
            client_y += 1
        return screen, (screen[0] - x, screen[1] - client_y)

    def expected_popup_outer(self, session, board, title, frame, monitor=None):
        """The panel's designed place moved by as much as the board moved, used as a position on the
        monitor (the screen unless told) and clamped into it; the client size framed by the window
        manager's frame."""
        board_left, board_top = board
        px, py, cw, ch = PANELS[title]
        left, right, top, bottom = frame
        w, h = cw + left + right, ch + top + bottom
        mx, my, mw, mh = monitor or (0, 0) + session.screen
        x, y = mx + board_left - BOARD_DESIGNED[0] + px, my + board_top - BOARD_DESIGNED[1] + py
        x = mx if x < mx else min(x, mx + mw - w)
        y = my if y < my else min(y, my + mh - h)
        return x, y, w, h

    def test_popups_open_with_their_outer_frames_at_their_designed_places(self):
        for size in ("1280x800", "1024x768"):
            for wm in ("openbox", "icewm"):
                # Each session ends before the next: a Windows program's screen is that of its session.
                with self.subTest(size=size, wm=wm), Session(self, SETTINGS, size, wm) as session:
                    session.display.wait_for(lambda: "MAXIMIZED_VERT" in session.main.states(), what="maximised")
                    session.close_help()
                    on_screen, board = self.find_board(session)
                    for title in PANELS:
                        cx, cy = self.circle_centre(on_screen, title)
                        session.display.x("xdotool", "mousemove", str(cx), str(cy))
                        popup = session.program.window(title)
                        frame = session.display.wait_for(lambda: popup.frame_extents(), what="framed")
                        expected = self.expected_popup_outer(session, board, title, frame)
                        session.display.wait_for(lambda: popup.outer() == expected,
                                                 what=f"{title} at {expected}, not {popup.outer()}")
                        self.assertEqual(popup.on_screen(), expected, "the frame on the screen")
                        session.display.x("xdotool", "mousemove", "5", str(session.screen[1] // 2))
                        session.display.wait_for(lambda: not session.program.visible(title), what=title + " closed")
                    session.shot(f"popups-{size}-{wm}")

    def reserve_bottom_strip(self, display, monitor, height):
        """A panel along the bottom of the monitor, announced as a strip kept for it (a strut): a small
        window of its own that the window manager keeps windows away from."""
        x, y, w, h = monitor
        panel = subprocess.Popen(["xmessage", "-geometry", "{}x{}+{}+{}".format(w, height, x, y + h - height), "panel"],
                                 env=display.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(panel.kill)
        wid = display.wait_for(lambda: display.x("xdotool", "search", "--onlyvisible", "--class", "Xmessage",
                                                 check=False).split()[:1], what="the panel")[0]
        strut = [0, 0, 0, height, 0, 0, 0, 0, 0, 0, x, x + w - 1]
        display.x("xprop", "-id", wid, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL",
                  ", ".join(map(str, strut)))
        return x, y, w, h - height

    def test_on_two_monitors_the_popups_open_beside_the_board_on_the_main_windows_monitor(self):
        session = Session(self, SETTINGS, "1280x800", monitors=2)
        display, main = session.display, session.main
        second = display.monitors()[1]
        display.wait_for(lambda: "MAXIMIZED_VERT" in main.states(), what="maximised")
        session.close_help()
        # The second monitor has a panel along its bottom, which Qt does not report on several monitors.
        work_area = self.reserve_bottom_strip(display, second, 300)
        # The user takes the main window to the second monitor and maximises it there.
        display.x("wmctrl", "-i", "-r", main.id, "-b", "remove,maximized_vert,maximized_horz")
        display.wait_for(lambda: "MAXIMIZED_VERT" not in main.states(), what="restored")
        display.x("wmctrl", "-i", "-r", main.id, "-e", "0,{},40,900,700".format(second[0] + 100))
        display.wait_for(lambda: main.outer()[0] >= second[0], what="on the second monitor")
        display.x("wmctrl", "-i", "-r", main.id, "-b", "add,maximized_vert,maximized_horz")
        # As the screen shows it: the Windows API puts a maximised window's frame beyond the monitor's edges.
        display.wait_for(lambda: "MAXIMIZED_VERT" in main.states() and main.on_screen()[0] == second[0],
                         what="maximised on the second monitor")
        on_screen, board = self.find_board(session)
        for title in PANELS:
            cx, cy = self.circle_centre(on_screen, title)
            display.x("xdotool", "mousemove", str(cx), str(cy))
            popup = session.program.window(title)
            frame = display.wait_for(lambda: popup.frame_extents(), what="framed")
            expected = self.expected_popup_outer(session, board, title, frame, work_area)
            display.wait_for(lambda: popup.outer() == expected, what=f"{title} at {expected}, not {popup.outer()}")
            session.shot("two-monitors")
            display.x("xdotool", "mousemove", str(second[0] + 5), str(second[3] // 2))
            display.wait_for(lambda: not session.program.visible(title), what=title + " closed")

    @staticmethod
    def circle_centre(board_on_screen, title):
        cl, ct, cw, ch = CIRCLES[title]
        return board_on_screen[0] + cl + cw // 2, board_on_screen[1] + ct + ch // 2

    def check_close_box_only(self, session, name, window):
        """The window manager offers the window closing only; its title bar is saved as a picture."""
        with self.subTest(window=name):
            actions = session.display.wait_for(
                lambda: session.display.x("xprop", "-id", window.id, "_NET_WM_ALLOWED_ACTIONS", check=False), what="actions")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", actions)
            self.assertNotIn("_NET_WM_ACTION_MAXIMIZE", actions)
            shot = session.shot("tool-window")
            ox, oy, ow, _ = window.outer()
            _, _, top, _ = window.frame_extents()
            title_bar = os.path.join(os.path.dirname(shot.path), "placement-title-" + name.replace(" ", "-") + ".png")
            session.display.x("convert", shot.path, "-crop", f"{ow}x{top}+{ox}+{oy}", "+repage", title_bar)

    def test_tool_windows_carry_a_close_box_only(self):
        # Openbox shows every button whatever a window asks for; this window manager honours the request.
        session = Session(self, SETTINGS, "1280x800", "icewm")
        windows = {"help": session.program.window(HELP)}
        self.check_close_box_only(session, "help", windows["help"])
        session.close_help()
        on_screen, _ = self.find_board(session)
        x, y, w, h = session.main.geometry()
        session.display.x("xdotool", "mousemove", str(x + 20), str(y + h - 20), "click", "1")
        session.main.wait_active()  # the keys go to the window that the click activates
        session.choose("alt+h", "t")
        windows["support"] = session.program.window("Technical Support")
        self.check_close_box_only(session, "support", windows["support"])
        for title in PANELS:
            session.display.x("xdotool", "mousemove", *map(str, self.circle_centre(on_screen, title)), "click", "1")
            self.check_close_box_only(session, title, session.program.window(title))
        self.assertIn("_NET_WM_ACTION_MAXIMIZE", session.display.x("xprop", "-id", session.main.id, "_NET_WM_ALLOWED_ACTIONS"))

    @unittest.skipIf(UNDER_WINE, "the window manager frames a Windows program's captioned window with a frame of "
                     "its own, deeper at the bottom than the one Windows draws, and moves the window to keep that "
                     "frame on the screen: the window rectangle ends above the work area's top, not on it")
    def test_a_main_window_that_is_not_maximised_fills_the_work_area(self):
        session = Session(self, SETTINGS)
        session.display.wait_for(lambda: "MAXIMIZED_VERT" in session.main.states(), what="maximised")
        session.close_help()
        session.display.x("wmctrl", "-i", "-r", session.main.id, "-b", "remove,maximized_vert,maximized_horz")
        session.display.wait_for(lambda: "MAXIMIZED" not in session.main.states(), what="restored")
        session.display.wait_for(lambda: session.main.outer() == work_area(session.display), what="filling the screen")
        dock = Dock(session.display, 40)
        self.addCleanup(dock.close)
        session.display.wait_for(lambda: work_area(session.display) == (0, 0, 1280, 760), what="the panel's strut")
        session.display.wait_for(lambda: session.main.outer() == (0, 0, 1280, 760),
                                 what=f"filling the work area, not {session.main.outer()}")
        session.shot("work-area")

    def test_closing_the_main_window_ends_the_program_with_every_window_and_a_message_box_open(self):
        session = Session(self, CALIBRATION, main_title="Calibration test")
        session.program.window(HELP)  # opens by itself
        x, y, w, h = session.main.geometry()
        session.display.x("xdotool", "mousemove", str(x + 20), str(y + h - 20), "click", "1")
        session.choose("alt+h", "t")
        session.program.window("Technical Support")
        session.display.x("xdotool", "mousemove", str(x + 20), str(y + h - 20), "click", "1")
        session.main.wait_active()
        session.choose("alt+c", "Return")  # pins the red circle's popup
        popup = session.program.window("Trim")
        px, py, _, _ = popup.geometry()
        session.display.x("xdotool", "mousemove", str(px + 8 + 37), str(py + 76 + 12), "click", "1")  # Start
        prompt = session.program.window("Total A/D failure", timeout=20)
        session.shot("everything-open")
        if UNDER_WINE:
            # Windows disables the main window under the box, as under any box its window owns: its close box
            # does nothing until the box is answered.
            session.display.x("wmctrl", "-i", "-c", session.main.id)
            self.assertFalse(session.program.ended(timeout=2), "the main window closed under the box")
            self.assertTrue(session.program.visible("Total A/D failure"))
            session.display.x("wmctrl", "-i", "-a", prompt.id)
            prompt.wait_active()
            session.display.x("xdotool", "key", "--clearmodifiers", "Escape")  # Cancel
            session.program.wait_hidden("Total A/D failure")
        session.display.x("wmctrl", "-i", "-c", session.main.id)
        self.assertTrue(session.program.ended(timeout=5), "the program did not end")
        self.assertEqual(session.program.process.returncode, 0)


if __name__ == "__main__":
    unittest.main()
