"""Drives the real program in a virtual X display with a window manager, as a person would:
xdotool for the mouse and keyboard, the window manager's view of the windows, and screenshots.
Nothing waits a fixed time: each step waits for what it needs to see on the display."""
import os
import re
import subprocess
import tempfile
import time
import unittest

import wine


# Whether the programs under test are the Windows ones, run under Wine (see wine.py).
UNDER_WINE = bool(wine.LOADER)


def run(*args, check=True, **kw):
    return subprocess.run(args, check=check, capture_output=True, text=True, timeout=wine.TOOL_TIMEOUT, **kw).stdout


# An X server with the dummy video driver: unlike Xvfb, it has outputs that RandR lays out as monitors.
DUMMY_SERVER_CONFIG = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {width} {height}
  EndSubSection
EndSection
"""


class Display:
    """An Xvfb display with a window manager on it (openbox unless told otherwise). With several
    monitors, an X server of the dummy driver with one output per monitor, side by side."""

    def __init__(self, size="1280x800", wm="openbox", monitors=1):
        self.width, self.height = (int(n) for n in size.split("x"))
        read_fd, write_fd = os.pipe()
        # -noreset: by default the server resets when its last client leaves, which drops a client that is
        # connecting at that moment (the window manager, while a short-lived xprop leaves).
        if monitors == 1:
            server = ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24"]
        else:
            self.server_dir = tempfile.TemporaryDirectory()
            config = os.path.join(self.server_dir.name, "xorg.conf")
            with open(config, "w") as f:
                f.write(DUMMY_SERVER_CONFIG.format(width=self.width * monitors, height=self.height))
            server = ["Xorg", "-displayfd", str(write_fd), "-config", config, "-logfile",
                      os.path.join(self.server_dir.name, "log"), "-novtswitch", "-sharevts"]
        self.xvfb = subprocess.Popen(server + ["-nolisten", "tcp", "-noreset"],
                                     pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.name = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        if monitors > 1:
            self.lay_out_monitors(monitors)
            self.width *= monitors  # the screen: all monitors side by side
        if wm == "icewm":
            # Without its taskbar, which would keep windows out of the bottom of the screen. It manages the
            # screen once it has announced itself.
            self.wm_config = tempfile.TemporaryDirectory()
            with open(os.path.join(self.wm_config.name, "preferences"), "w") as f:
                f.write("ShowTaskBar=0\n")
            self.wm = subprocess.Popen([wm], env=dict(self.env, ICEWM_PRIVCFG=self.wm_config.name),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            ready = lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        else:
            # openbox runs its startup command once it listens for new windows. It claims the screen well
            # before that, and a window mapped in between is never shown.
            self.wm = subprocess.Popen(["openbox", "--startup", "xprop -root -f _E2E_WM_READY 8s -set _E2E_WM_READY yes"],
                                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            ready = lambda: "=" in self.x("xprop", "-root", "_E2E_WM_READY", check=False)
        try:
            self.wait_for(ready, what="the window manager")
        except AssertionError:
            self.close()
            raise

    def x(self, *args, check=True):
        return run(*args, env=self.env, check=check)

    def lay_out_monitors(self, count):
        """Gives the dummy outputs DUMMY0.. one mode of the display's size each, side by side."""
        w, h = self.width, self.height
        mode = "{}x{}_e2e".format(w, h)
        # A CVT-like timing; the dummy driver shows any timing it is given.
        self.x("xrandr", "--newmode", mode, "83.46", str(w), str(w + 64), str(w + 200), str(w + 400),
               str(h), str(h + 1), str(h + 4), str(h + 28), "-hsync", "+vsync")
        layout = []
        for i in range(count):
            self.x("xrandr", "--addmode", "DUMMY{}".format(i), mode)
            layout += ["--output", "DUMMY{}".format(i), "--mode", mode, "--pos", "{}x0".format(i * w)]
        self.x("xrandr", "--fb", "{}x{}".format(w * count, h), *layout)

    def monitors(self):
        """The monitors as RandR lists them: x, y, width, height."""
        found = []
        for line in self.x("xrandr", "--listmonitors").splitlines()[1:]:
            geometry = line.split()[2]  # 1280/339x800/212+0+0
            size, x, y = geometry.split("+")
            width, height = (int(part.split("/")[0]) for part in size.split("x"))
            found.append((int(x), int(y), width, height))
        return sorted(found)

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait()

    @staticmethod
    def wait_for(condition, timeout=10.0, what="condition", interval=0.05):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            result = condition()
            if result:
                return result
            time.sleep(interval)
        raise AssertionError("timed out waiting for " + what)

    def active_window(self):
        """The window that has the focus, as the window manager announces it."""
        return self.x("xdotool", "getactivewindow", check=False).strip()

    def grab(self):
        """The whole screen as packed RGB, read in one request."""
        return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env, check=True,
                              capture_output=True, timeout=wine.TOOL_TIMEOUT).stdout


def framed(inside, frame):
    """The outer rectangle of the inside (x, y, width, height) with the frame (left, right, top, bottom)."""
    x, y, w, h = inside
    left, right, top, bottom = frame
    return x - left, y - top, w + left + right, h + top + bottom


class Window:
    def __init__(self, display, wid, title=""):
        self.display, self.id, self.title = display, wid, title

    def geometry(self):
        """Inside of the frame (x, y, width, height) in screen coordinates: menu bar and client area."""
        out = self.display.x("xwininfo", "-id", self.id)
        v = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    v[key] = int(line.split(":")[1])
        return v["Absolute upper-left X"], v["Absolute upper-left Y"], v["Width"], v["Height"]

    def frame_extents(self):
        """left, right, top, bottom of the window manager's frame."""
        out = self.display.x("xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
        return tuple(int(n) for n in out.split("=")[1].split(","))

    def outer(self):
        return framed(self.geometry(), self.frame_extents())

    def on_screen(self):
        """The outer rectangle that the screen shows: the window framed by the window manager."""
        return framed(Window.geometry(self), Window.frame_extents(self))

    def states(self):
        return self.display.x("xprop", "-id", self.id, "_NET_WM_STATE", check=False)

    def owner_title(self):
        """The title of the window this one belongs to and stands over (WM_TRANSIENT_FOR), "" for none."""
        found = re.search(r"window id # (0x[0-9a-f]+)", self.display.x("xprop", "-id", self.id, "WM_TRANSIENT_FOR",
                                                                    check=False))
        return self.display.x("xdotool", "getwindowname", found.group(1), check=False).strip() if found else ""

    def wait_active(self, timeout=10.0):
        """Waits for the window to have the focus, so that keys go to it."""
        self.display.wait_for(lambda: self.display.active_window() == self.id, timeout,
                              "window {} to have the focus".format(self.title or self.id))


class WineWindow(Window):
    """A window of a Windows program as the Windows API sees it: its outer rectangle is the window
    rectangle. Wine leaves a captioned window's frame to the window manager, which draws one of its own
    size around the inside; a tool window's frame and caption Wine draws itself, so there the window
    rectangle is what the screen shows. Which window has the focus is Wine's to say: the window manager
    need not show it active."""

    def info(self):
        return Display.wait_for(lambda: wine.window_info(self.display.env, self.title), what="window " + self.title)

    def geometry(self):
        _, (left, top, right, bottom), _, _, _ = self.info()
        return left, top, right - left, bottom - top

    def owner_title(self):
        return self.info()[4]

    def frame_extents(self):
        (left, top, right, bottom), inside, _, _, _ = self.info()
        return inside[0] - left, right - inside[2], inside[1] - top, bottom - inside[3]

    def wait_active(self, timeout=10.0):
        """Waits for the window to be Wine's foreground window and for the X focus to be on a window of its
        thread. Wine does not ask the window manager to focus the window it makes the foreground one, and the
        keys reach it only from a window of its own thread that has the X focus: when the window manager
        gives that to a window of another thread (the main window when a message box opens on a thread of
        its own), it is asked to give it to this one; when it gives it to no window at all (icewm, at times,
        once a window of the program has closed, even after a click on this one), the X focus is set on this
        window directly, as the click would have."""
        self.display.wait_for(lambda: self.info()[2], timeout, "window {} to be the foreground one".format(self.title))

        def focus_holder():
            active = self.display.active_window()
            if active == self.id:
                return "this"
            if not active:
                return "nobody"
            title = self.display.x("xdotool", "getwindowname", active, check=False).strip() if active else ""
            shown = wine.window_info(self.display.env, title) if title else None
            if not shown:
                return None
            return "same thread" if shown[3] == self.info()[3] else "another thread"

        holder = self.display.wait_for(focus_holder, timeout, "the X focus on a window of the program")
        if holder == "nobody":
            self.display.x("xdotool", "windowfocus", "--sync", self.id)
        elif holder == "another thread":
            self.display.x("wmctrl", "-i", "-a", self.id)
            Window.wait_active(self, timeout)


# How long a program may take to show its first window. Under Wine each program gets a new wineserver,
# which starts Wine's services and desktop first; the 32-bit Wine under qemu (scripts/qemu_i386.sh)
# translates every DLL's code as it first runs; on a loaded machine that adds up to half a minute.
STARTUP_TIMEOUT = 60.0


class Program:
    """The program under test, started on a display (with the display's environment and `extra_env`); what it
    prints goes to `log`. A Windows program runs under Wine, with a wineserver of the display's own. `scale`
    is the screen's: Qt's scale factor, or for Wine the dots per inch of its settings (96 times the scale)."""

    def __init__(self, display, path, log=os.devnull, extra_env=None, scale=1):
        self.display = display
        self.wine = wine.Server(display.env) if wine.LOADER else None
        # Wine's error messages go to the log with the program's own output (its fixme notes would drown them).
        env = dict(wine.environment(display.env), WINEDEBUG="fixme-all") if self.wine else display.env
        if scale != 1:
            if self.wine:
                self.wine.set_scale(scale)
            else:
                env = dict(env, QT_SCALE_FACTOR=str(scale))
        self.log = log
        self.shown = False  # whether it has shown a window yet
        with open(log, "wb") as out:
            self.process = subprocess.Popen(wine.command(path), env=dict(env, **(extra_env or {})), stdout=out,
                                            stderr=subprocess.STDOUT)

    def output(self):
        """What the program has printed so far."""
        with open(self.log, errors="replace") as f:
            return f.read()

    def visible_windows(self, title):
        return self.display.x("xdotool", "search", "--onlyvisible", "--name", "^" + title + "$", check=False).split()

    def visible(self, title):
        return bool(self.visible_windows(title))

    def window(self, title, timeout=10.0):
        """The window titled `title`, once it is mapped; the program's first, once it has started."""
        if not self.shown:
            timeout = max(timeout, STARTUP_TIMEOUT)
        try:
            found = Display.wait_for(lambda: self.visible_windows(title)[:1], timeout, "window " + title)
        except AssertionError as e:
            if self.process.poll() is None:
                raise
            raise AssertionError("{} (the program ended with {}, having printed: {!r})".format(
                e, self.process.returncode, self.output()[-2000:])) from None
        self.shown = True
        return (WineWindow if self.wine else Window)(self.display, found[0], title)

    def wait_hidden(self, title, timeout=10.0):
        Display.wait_for(lambda: not self.visible(title), timeout, "window {} to close".format(title))

    def open_menu_id(self):
        """The id of the drop-down menu the program has open, or None: the program's one mapped window that
        the window manager does not frame."""
        ids = self.display.x("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
        for wid in ids.split():
            if "Override Redirect State: yes" in self.display.x("xwininfo", "-id", wid, check=False):
                return wid
        return None

    def menu(self, timeout=10.0):
        """The drop-down menu the program has open, once it is mapped."""
        return Window(self.display, Display.wait_for(self.open_menu_id, timeout, "a menu"), "menu")

    def ended(self, timeout=10.0):
        try:
            self.process.wait(timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.wine:
            self.wine.set_scale(1)
            self.wine.stop()


def screenshot_path(name):
    folder = os.environ.get("SCREENSHOT_DIR", tempfile.gettempdir())
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


class Screenshot:
    """The whole screen at one moment, readable pixel by pixel; saved as a PNG under the build folder when
    given a name."""

    def __init__(self, display, name=None):
        self.width, self.height = display.width, display.height
        self.rgb = display.grab()
        self.path = None
        if name:
            self.save(name)

    @classmethod
    def read(cls, path):
        """A screenshot saved before as a picture file."""
        shot = cls.__new__(cls)
        shot.width, shot.height, shot.rgb = read_rgb(path)
        shot.path = path
        return shot

    def save(self, name):
        self.path = screenshot_path(name + ".png")
        subprocess.run(["convert", "-size", "{}x{}".format(self.width, self.height), "-depth", "8", "rgb:-", self.path],
                       input=self.rgb, check=True, timeout=wine.TOOL_TIMEOUT)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def block(self, x, y, w, h):
        return b"".join(self.rgb[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + w)] for row in range(h))


def read_rgb(path):
    size = run("identify", "-format", "%w %h", path).split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return int(size[0]), int(size[1]), data


# The instructions window, which opens by itself shortly after start-up.
HELP = "Instructions for Settings utility"

# The product's circles on the photograph: left, top, width, height.
CIRCLES = {
    "DC Power Connector": (0, 176, 89, 49),
    "USB Connector": (0, 64, 105, 97),
    "Serial Connector": (479, 48, 121, 193),
    "LEDs": (88, 232, 177, 49),
}
# The circles in the order of the Options menu, which Tab and Previous/Next follow.
TITLES = list(CIRCLES)
# Where each panel was designed on the main window (the board designed at (150, 210)), and the client size
# of its popup.
PANELS = {"DC Power Connector": (0, 504, 241, 182), "USB Connector": (0, 112, 257, 118),
          "Serial Connector": (671, 504, 194, 278), "LEDs": (304, 120, 297, 118)}
# The LED popup grows when it first gets the focus.
FOCUSED_GROWTH = {"LEDs": 160}


def find_board(shot, window, photo_rgb):
    """Where the photograph stands on the screen, in the window."""
    return find_board_in(shot, window.geometry(), photo_rgb)


def find_board_in(shot, area, photo_rgb):
    """Where the photograph stands on the screen, in `area` (x, y, width, height), found by its first row (no
    circle covers it)."""
    x, y, w, h = area
    first_row = photo_rgb[:600 * 3]
    for sy in range(y, y + h - 288 + 1):
        line = shot.block(x, sy, w, 1)
        at = line.find(first_row)
        while at > 0 and at % 3:  # only whole pixels
            at = line.find(first_row, at + 1)
        if at >= 0:
            return x + at // 3, sy
    return None


def photo_matches(shot, origin, photo_rgb, circles):
    """The photograph is drawn one to one everywhere but under the circles (their rectangles)."""
    bx, by = origin
    for row in range(288):
        line = shot.block(bx, by + row, 600, 1)
        expected = photo_rgb[row * 1800:(row + 1) * 1800]
        col = 0
        for left, right in sorted((l, l + w) for (l, t, w, h) in circles if t <= row < t + h) + [(600, 600)]:
            if line[3 * col:3 * left] != expected[3 * col:3 * left]:
                return False
            col = max(col, right)
    return True


def client_top(shot, window):
    """The first white row below the menu bar: the top of the client area, or None."""
    x, y, w, h = window.geometry()
    for row in range(y, y + 60):
        if all(shot.pixel(px, row) == (255, 255, 255) for px in range(x + 2, x + 200, 7)):
            return row
    return None


def board_centred(shot, window, photo_rgb, circles):
    """The photograph is drawn one to one, centred on the window's outer size (frame, caption and menu bar
    included)."""
    found = find_board(shot, window, photo_rgb)
    top = client_top(shot, window)
    if not found or top is None or not photo_matches(shot, found, photo_rgb, circles):
        return False
    x, y, w, h = window.geometry()
    ox, oy, ow, oh = window.outer()
    return (found[0] - x, found[1] - top) == ((ow - 600) // 2, (oh - 288) // 2)


def changed_box(before, after):
    """The smallest rectangle (x, y, width, height) holding every pixel that differs between two screenshots."""
    xs, ys = [], []
    for y in range(before.height):
        row_before, row_after = before.block(0, y, before.width, 1), after.block(0, y, after.width, 1)
        if row_before == row_after:
            continue
        changed = [x for x in range(before.width) if row_before[3 * x:3 * x + 3] != row_after[3 * x:3 * x + 3]]
        xs += [changed[0], changed[-1]]
        ys.append(y)
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def uniform_block_share(before, after, box):
    """Of the 2 x 2 blocks inside the box whose pixels the marker changed, the share whose four pixels are
    equal: near 1 for a marker enlarged from 100 %, low for one rendered at the device's resolution."""
    x0, y0, w, h = box
    uniform = changed = 0
    for y in range(y0 + 2, y0 + h - 3, 2):  # inside the focus rectangle along the box's edges
        for x in range(x0 + 2, x0 + w - 3, 2):
            block = [after.pixel(x + dx, y + dy) for dy in (0, 1) for dx in (0, 1)]
            if all(after.pixel(x + dx, y + dy) == before.pixel(x + dx, y + dy) for dy in (0, 1) for dx in (0, 1)):
                continue
            changed += 1
            uniform += len(set(block)) == 1
    return uniform / changed


class ProgramTestCase(unittest.TestCase):
    """A fresh display and a fresh program for each test."""
    program_path = os.environ.get("SETTINGS_PROGRAM", "")
    # More environment for the program, beyond the display's.
    program_env = None
    # Where the pointer stands (x, y) when the program starts; by default where the display puts it, in the
    # middle of the screen.
    pointer_at_start = None

    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.close)
        if self.pointer_at_start:
            self.move(*self.pointer_at_start)
        self.program = Program(self.display, self.program_path, screenshot_path(self.case_name() + "-output.txt"),
                               self.program_env)
        self.addCleanup(self.program.stop)

    def case_name(self):
        return self.id().split(".")[-1]

    def key(self, *keys):
        self.display.x("xdotool", "key", "--clearmodifiers", *keys)

    def move(self, x, y):
        self.display.x("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y):
        self.display.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def screen(self):
        """The screen now, not saved."""
        return Screenshot(self.display)

    def shot(self, name):
        return Screenshot(self.display, self.case_name() + "-" + name)

    def wait_for_screen(self, condition, what, name=None, timeout=10.0):
        """Takes screenshots until `condition(shot)` holds and returns that screenshot, saved as `name`. On a
        timeout the last one is saved, so that a person can see what the test saw."""
        seen = []

        def satisfied():
            seen[:] = [self.screen()]
            return condition(seen[0])
        try:
            Display.wait_for(satisfied, timeout, what)
        except AssertionError:
            seen[0].save(self.case_name() + "-" + (name or "timed-out"))
            raise AssertionError("timed out waiting for {} (last seen: {})".format(what, seen[0].path)) from None
        if name:
            seen[0].save(self.case_name() + "-" + name)
        return seen[0]

    def wait_for_change(self, rect, before, what, name=None):
        """Waits for the screen at `rect` (x, y, width, height) to differ from the screenshot `before` there."""
        old = before.block(*rect)
        return self.wait_for_screen(lambda shot: shot.block(*rect) != old, what, name)

    def wait_for_block(self, rect, expected, what, name=None):
        """Waits for the screen at `rect` (x, y, width, height) to show the pixels `expected`."""
        return self.wait_for_screen(lambda shot: shot.block(*rect) == expected, what, name)

    def wait_painted(self, window, *before, name=None):
        """Waits for a window that has just been mapped to have painted its inside. Qt's windows have no
        background: until the program paints, X leaves there what was on the screen. So the inside has to
        differ from each screenshot in `before`, taken before the window opened: one of the screen before
        anything opened, and one for each menu that was open over the place since."""
        rect = window.geometry()
        olds = [shot.block(*rect) for shot in before]
        return self.wait_for_screen(lambda shot: shot.block(*rect) not in olds,
                                    "window {} painted".format(window.title), name)

    def open_menu(self, keys, name=None):
        """Presses `keys` (such as alt+h) in the window that has the focus, waits for the drop-down menu to be
        mapped and painted, and returns the screenshot that shows it."""
        before = self.screen()
        self.key(keys)
        return self.wait_painted(self.program.menu(), before, name=name)

    def close_window(self, title):
        """Closes the window with its close box and waits for it to be gone."""
        self.display.x("wmctrl", "-i", "-c", self.program.window(title).id)
        self.program.wait_hidden(title)

    def dismiss_help(self, main="Setup"):
        """Closes the instructions, which open by themselves shortly after start-up, with their close box, and
        waits for the main window (titled `main`) to have the focus again."""
        self.close_window(HELP)
        self.program.window(main).wait_active()


class BoardTestCase(ProgramTestCase):
    """The program with its main window maximised, the windows that open by themselves at start-up closed and
    the board found on the screen (the screenshot `start` shows it so)."""
    photo_path = os.environ.get("BOARD_PHOTO", "")
    main_caption = "Setup"
    # The circles on the photograph by name: left, top, width, height.
    circles = CIRCLES
    # Windows that open at start-up besides the instructions, closed before them.
    windows_at_start = ()

    def setUp(self):
        super().setUp()
        self.main = self.program.window(self.main_caption)
        self.display.wait_for(lambda: "MAXIMIZED_VERT" in self.main.states(), what="maximised")
        for title in self.windows_at_start:
            self.close_window(title)
        self.dismiss_help(self.main_caption)
        _, _, self.photo = read_rgb(self.photo_path)
        self.start = self.wait_for_screen(lambda shot: find_board(shot, self.main, self.photo), "the board", "start")
        self.origin = find_board(self.start, self.main, self.photo)

    def circle(self, name):
        """The circle's place on the screen: x, y, width, height."""
        l, t, w, h = self.circles[name]
        return self.origin[0] + l, self.origin[1] + t, w, h

    def centre(self, name):
        x, y, w, h = self.circle(name)
        return x + w // 2, y + h // 2

    def circle_pixels(self, shot, name):
        return shot.block(*self.circle(name))

    def popup(self, title):
        return self.program.window(title)

    def activate_main(self):
        x, y, w, h = self.main.geometry()
        self.click(x + 30, y + 60)
        self.main.wait_active()

    def open_option(self, index):
        """Opens and pins a popup through the Options menu of the main window; returns it once it has the
        focus and its size."""
        title = TITLES[index]
        self.activate_main()
        self.open_menu("alt+o")
        for _ in range(index):
            self.key("Down")
        self.key("Return")
        popup = self.popup(title)
        popup.wait_active()
        _, _, cw, ch = PANELS[title]
        self.display.wait_for(lambda: popup.geometry()[2:] == (cw, ch + FOCUSED_GROWTH.get(title, 0)),
                              what=title + " at its size")
        return popup

