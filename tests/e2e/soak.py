"""A soak: the real program driven for a long time by random user actions, chosen by a generator seeded
with SOAK_SEED (printed at the start, so that a run can be replayed) for SOAK_ACTIONS actions: hovering
circles and leaving them, clicking them, the menus, Previous, Next, Done and the close box of the popups,
closing the instructions and the support window, maximising, restoring and resizing the main window, Esc
and Enter. Where the next action needs an action's effect (a popup shown or closed, the board moved after a
resize), it waits for it; an effect that does not come within WAIT_SECONDS is reported as a missed wait and
the run goes on.

Every SAMPLE_EVERY actions it prints the program's resident memory (VmRSS) and the number of windows the
window manager shows for it. It fails when the program ends; when it shows more windows than it can have
open at once, or one window twice; when it stops answering (MISSES_IN_A_ROW missed waits in a row); and
when its resident memory at the end exceeds that at the end of the warm-up by more than DRIFT_LIMIT_KB.

The warm-up is the first WARM_UP actions (the first half of a shorter run) and lasts until every window has
been open once, so that what the program builds on first use is not counted as drift. Memory is compared
with the main window maximised: the window system's copy of a window is as large as the window, and the
main window's alone moves resident memory by 3 MB between a small window and a maximised one."""
import collections
import os
import random
import re
import time
import unittest

from harness import CIRCLES, HELP, Display, ProgramTestCase, Screenshot, Window, read_rgb, screenshot_path

MAIN = "Setup"
SUPPORT = "Technical Support"
# The popups in the order of their entries under Options, which Previous and Next follow.
POPUPS = ["DC Power Connector", "USB Connector", "Serial Connector", "LEDs"]
# The main window, every popup, the instructions, the support window and one error report.
MOST_WINDOWS = 1 + len(POPUPS) + 2 + 1
KNOWN = {MAIN, HELP, SUPPORT, *POPUPS}

SAMPLE_EVERY = 500
WARM_UP = 1000
DRIFT_LIMIT_KB = 2048
WAIT_SECONDS = 10.0
POLL_SECONDS = 0.01
MISSES_IN_A_ROW = 3
MISSES_KEPT = 20  # screenshots of the first missed waits

# How often each kind of action is chosen.
KINDS = {"hover": 22, "leave": 14, "click": 10, "popup button": 14, "menu": 12, "close": 6, "main window": 8,
         "Escape": 7, "Return": 7}

PHOTO = os.environ.get("BOARD_PHOTO", "")
PHOTO_WIDTH, PHOTO_HEIGHT = 600, 288
# Rows of the photograph above every circle, across its mounting holes: where the board is looked for.
PHOTO_ROWS = range(12, 48, 6)
# How far from where the main window's size puts it the board is looked for, in pixels.
BOARD_SLACK = 6
NOWHERE = (0, 0, 0, 0)
# Where a window's caption and close box are, from the top right corner of its frame.
CAPTION_HEIGHT_MIDDLE = 9
CLOSE_BOX_FROM_RIGHT = 11
# Esc closes a menu opened from the keyboard but leaves its title lit in the menu bar, where Enter would
# open it again (and Enter again choose File, Exit): a second Esc leaves the menu bar.
LEAVE_MENU = ("Escape", "Escape")
# How near another window's edge (10) or the screen's (20) the window manager makes a dragged edge stick to it.
EDGE_RESISTANCE = 20

# A line of `xwininfo -root -tree`: indentation, id, and at its end the size and the position on the screen.
TREE_LINE = re.compile(r"^( *)(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)$")


def contains(rect, point):
    x, y, w, h = rect
    return x <= point[0] < x + w and y <= point[1] < y + h


def centred(size, inner):
    """The offset that centres `inner` in `size`, rounded towards zero as the program does."""
    return int((size - inner) / 2)


def resident_kb(pid):
    with open("/proc/{}/status".format(pid)) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for process {}".format(pid))


def placed_windows(display):
    """Every window's rectangle on the screen, and that of the top-level window holding it (for a window the
    window manager shows, its frame), by id: read in one request."""
    placed, top_indent, top = {}, None, None
    for line in display.x("xwininfo", "-root", "-tree").splitlines():
        found = TREE_LINE.match(line)
        if not found:
            continue
        indent, wid = len(found.group(1)), int(found.group(2), 16)
        w, h, x, y = (int(n) for n in found.group(3, 4, 5, 6))
        top_indent = indent if top_indent is None else top_indent
        if indent == top_indent:
            top = (x, y, w, h)
        placed[wid] = ((x, y, w, h), top)
    return placed


class Shown:
    """The program's windows that the window manager shows, bottom to top, with their inside and outer
    (framed) rectangles."""

    def __init__(self, display, shown):
        placed = placed_windows(display)
        shown = [(wid, title) for wid, title in shown if wid in placed]  # not gone in between
        self.order = [title for _, title in shown]
        self.window = {title: Window(display, str(wid), title) for wid, title in shown}
        self.inside = {title: placed[wid][0] for wid, title in shown}
        self.outer = {title: placed[wid][1] for wid, title in shown}

    def above(self, title):
        return self.order[self.order.index(title) + 1:]

    def covered(self, point, title, leaving=()):
        """Whether a window above `title`, other than those `leaving`, covers `point`."""
        return any(contains(self.outer[t], point) for t in self.above(title) if t not in leaving)

    def reaches(self, point, title, screen):
        """Whether the mouse at `point` is over the window `title`: inside its frame, on the screen and under
        none of the windows above it."""
        return (title in self.outer and contains((0, 0) + screen, point) and contains(self.outer[title], point)
                and not self.covered(point, title))


class SoakTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.pid = self.program.process.pid
        self.screen_size = (self.display.width, self.display.height)
        self.titles = {}  # window id -> (pid, title), while the window is shown
        self.last_outer = {}  # where each window was last shown: a popup opens there again
        self.seen = set()
        self.pointer, self.pointer_circle = None, None
        # The popup that the mouse opened by hovering its circle, not pinned since: leaving both closes it.
        self.hover_opened = None
        self.board = None
        self.menu_bar = 0
        self.action = 0
        self.history = collections.deque(maxlen=30)
        self.misses = self.misses_in_a_row = self.error_reports = 0
        self.fewest = self.most = None  # windows shown since the last sample
        self.fewest_ever = self.most_ever = None
        self.seed = None
        self.log = None
        _, _, self.photo = read_rgb(PHOTO)

    # What the program shows.

    def alive(self):
        status = self.program.process.poll()
        if status is not None:
            how = "was killed by signal {}".format(-status) if status < 0 else "ended with status {}".format(status)
            self.fail("the program {} after action {} (its output: {}); {}".format(
                how, self.action, screenshot_path(self.case_name() + "-output.txt"), self.last_actions()))

    def last_actions(self):
        return "seed {}; the last actions:\n{}".format(self.seed, "\n".join("  " + line for line in self.history))

    def record(self, what):
        self.history.append("{}: {}".format(self.action, what))
        self.log.write(self.history[-1] + "\n")

    def shown_titles(self):
        """The program's windows that the window manager shows, bottom to top, as (id, title)."""
        out = self.display.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
        ids = [int(i, 16) for i in re.findall(r"0x[0-9a-f]+", out.partition("#")[2])]
        for gone in set(self.titles) - set(ids):
            del self.titles[gone]
        for wid in ids:
            if wid not in self.titles:
                props = self.display.x("xprop", "-id", str(wid), "_NET_WM_PID", "_NET_WM_NAME", check=False)
                pid = re.search(r"_NET_WM_PID\(CARDINAL\) = (\d+)", props)
                name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
                self.titles[wid] = (int(pid.group(1)) if pid else None, name.group(1) if name else "")
        return [(wid, self.titles[wid][1]) for wid in ids if self.titles[wid][0] == self.pid]

    def count(self, titles):
        """Counts the windows shown, and fails on more than the program can have open at once or on one window
        shown twice."""
        n = len(titles)
        self.fewest, self.fewest_ever = (n if m is None else min(m, n) for m in (self.fewest, self.fewest_ever))
        self.most, self.most_ever = (n if m is None else max(m, n) for m in (self.most, self.most_ever))
        twice = sorted({t for t in titles if titles.count(t) > 1})
        if n > MOST_WINDOWS or twice:
            shot = Screenshot(self.display, "soak-pile-up")
            self.fail("after action {} the program shows {} windows{} (it can have at most {} open at once): {}; "
                      "screen: {}; {}".format(self.action, n, ", " + ", ".join(twice) + " twice" if twice else "",
                                              MOST_WINDOWS, titles, shot.path, self.last_actions()))

    def look(self):
        """The windows shown now."""
        self.alive()
        shown = self.shown_titles()
        if MAIN not in (t for _, t in shown):
            self.program.ended(WAIT_SECONDS)  # a crashing program loses its windows before it ends
            self.alive()
            self.fail("after action {} the main window is gone; {}".format(self.action, self.last_actions()))
        self.count([t for _, t in shown])
        for wid, title in shown:
            if title not in KNOWN:
                self.dismiss_error_report(str(wid), title)
                return self.look()
        self.seen.update(t for _, t in shown)
        shown = Shown(self.display, shown)
        self.last_outer.update(shown.outer)
        if self.hover_opened not in shown.order:
            self.hover_opened = None
        return shown

    def dismiss_error_report(self, wid, title):
        """An error report (a message box): counted, kept as a screenshot, and answered with Enter."""
        self.error_reports += 1
        shot = Screenshot(self.display, "soak-error-report-{}".format(self.action))
        print("soak: after action {} the program reported an error in a window titled {!r}; screen: {}".format(
            self.action, title, shot.path), flush=True)
        self.display.x("xdotool", "windowactivate", "--sync", wid, check=False)
        self.key("Return")
        self.settle({title: False})

    def settle(self, expected, also=None):
        """Waits for each window in `expected` to be shown (True) or not (False), and for `also`, a (what,
        condition) pair."""
        if not expected and not also:
            return
        pending = []

        def done():
            self.alive()
            titles = [t for _, t in self.shown_titles()]
            self.count(titles)
            pending[:] = ["{} {}".format(t, "shown" if want else "closed")
                          for t, want in expected.items() if (t in titles) != want]
            if also and not pending and not also[1]():
                pending.append(also[0])
            return not pending
        try:
            Display.wait_for(done, WAIT_SECONDS, interval=POLL_SECONDS)
            self.misses_in_a_row = 0
        except AssertionError:
            self.missed(", ".join(pending))

    def missed(self, what):
        self.alive()
        self.misses += 1
        self.misses_in_a_row += 1
        shot = Screenshot(self.display, "soak-missed-{}".format(self.action)) if self.misses <= MISSES_KEPT else None
        print("soak: after action {} missed: {}{}".format(self.action, what, "; screen: " + shot.path if shot else ""),
              flush=True)
        if self.misses_in_a_row >= MISSES_IN_A_ROW:
            shot = Screenshot(self.display, "soak-not-answering")
            self.fail("the program stopped answering: {} waits in a row missed after action {}; screen: {}; "
                      "{}".format(self.misses_in_a_row, self.action, shot.path, self.last_actions()))

    # Where the board is.

    def main_client(self, shown):
        x, y, w, h = shown.inside[MAIN]
        return x, y + self.menu_bar, w, h - self.menu_bar

    def expected_board(self, shown):
        """The board is centred on the main window's outer size, in its client area."""
        x, y, _, _ = self.main_client(shown)
        _, _, ow, oh = shown.outer[MAIN]
        return x + centred(ow, PHOTO_WIDTH), y + centred(oh, PHOTO_HEIGHT)

    def photo_at(self, shot, origin, shown):
        """Whether the rows of the photograph above the circles show at `origin` wherever the main window
        shows them; None when no part of them shows."""
        ox, oy = origin
        cx, cy, cw, ch = self.main_client(shown)
        above = [shown.outer[t] for t in shown.above(MAIN)]
        compared = 0
        for row in PHOTO_ROWS:
            sy = oy + row
            if not (cy <= sy < cy + ch and 0 <= sy < shot.height):
                continue
            runs = [(max(cx, ox, 0), min(cx + cw, ox + PHOTO_WIDTH, shot.width))]
            for x, y, w, h in above:
                if y <= sy < y + h:
                    runs = [part for a, b in runs for part in ((a, min(b, x)), (max(a, x + w), b))]
            for a, b in runs:
                if a >= b:
                    continue
                start = 3 * (row * PHOTO_WIDTH + a - ox)
                if shot.block(a, sy, b - a, 1) != self.photo[start:start + 3 * (b - a)]:
                    return False
                compared += b - a
        return True if compared else None

    def find_board(self, shown, rows=range(-BOARD_SLACK, BOARD_SLACK + 1)):
        """Waits for the board to show near where the main window's size puts it, and returns its place."""
        ex, ey = self.expected_board(shown)
        places = sorted(((ex + dx, ey + dy) for dx in range(-BOARD_SLACK, BOARD_SLACK + 1) for dy in rows),
                        key=lambda p: abs(p[0] - ex) + abs(p[1] - ey))
        found = []

        def shows():
            shot = Screenshot(self.display)
            for place in places:
                seen = self.photo_at(shot, place, shown)
                if seen is None:
                    found[:] = [(ex, ey)]  # nothing of it shows: where it should be
                    return True
                if seen:
                    found[:] = [place]
                    return True
            return False
        try:
            Display.wait_for(shows, WAIT_SECONDS)
        except AssertionError:
            self.missed("the board where the main window's size puts it")
            return ex, ey
        return found[0]

    def circle_rect(self, title):
        left, top, w, h = CIRCLES[title]
        return self.board[0] + left, self.board[1] + top, w, h

    def circle_at(self, point):
        return next((t for t in POPUPS if contains(self.circle_rect(t), point)), None)

    def on_main(self, point, shown):
        return contains(self.main_client(shown), point) and shown.reaches(point, MAIN, self.screen_size)

    # The mouse.

    def pointer_to(self, point, shown, clicks=0):
        """Moves the mouse to `point` (and clicks there `clicks` times); returns what that brings about: the
        popup of a circle it enters opens, and the one opened by hovering closes once the mouse has left both
        its circle and the popup."""
        x, y = point
        circle = self.circle_at(point) if self.on_main(point, shown) else None
        command = ["xdotool", "mousemove", str(x), str(y)]
        if clicks:
            command += ["click", "--repeat", str(clicks), "--delay", "80", "1"]
        self.display.x(*command)
        expected = {}
        left = self.hover_opened
        if left and circle != left and not contains(shown.outer.get(left, NOWHERE), point):
            expected[left] = False
            self.hover_opened = None
        if circle and circle != self.pointer_circle:
            expected[circle] = True
            if circle not in shown.order and not clicks:
                self.hover_opened = circle
        if clicks and circle == self.hover_opened:
            self.hover_opened = None
        self.pointer, self.pointer_circle = point, circle
        return expected

    def closing(self, shown, closing, opening=()):
        """What closing the windows `closing` and opening (and pinning) `opening` brings about with the mouse
        where it is: when the closing windows leave it over a circle that no other window covers, that
        circle's popup is shown, even when it is one of them."""
        expected = {t: False for t in closing}
        expected.update({t: True for t in opening})
        for t in opening:
            if self.hover_opened == t:
                self.hover_opened = None
        point = self.pointer
        if not point or not any(contains(shown.outer.get(t, NOWHERE), point) for t in closing):
            return expected
        circle = None
        if (contains(self.main_client(shown), point) and not shown.covered(point, MAIN, leaving=closing)
                and not any(contains(self.last_outer.get(t, NOWHERE), point) for t in opening)):
            circle = self.circle_at(point)
        self.pointer_circle = circle
        if circle:
            expected[circle] = True
            # A popup the mouse shows again is not pinned; one that stays shown keeps its pin.
            if circle not in opening and (circle in closing or circle not in shown.order):
                self.hover_opened = circle
        return expected

    def spot_on_main(self, shown, rng):
        """A place on the main window's client area, off the circles, that the mouse reaches; or None."""
        x, y, w, h = self.main_client(shown)
        for _ in range(20):
            point = (x + rng.randrange(max(w, 1)), y + rng.randrange(max(h, 1)))
            near_circle = any(contains((cx - 4, cy - 4, cw + 8, ch + 8), point)
                              for cx, cy, cw, ch in map(self.circle_rect, POPUPS))
            if not near_circle and self.on_main(point, shown):
                return point
        return None

    def caption(self, shown, title, along=0.5):
        ox, oy, ow, _ = shown.outer[title]
        return ox + int(ow * along), oy + CAPTION_HEIGHT_MIDDLE

    def close_box(self, shown, title):
        ox, oy, ow, _ = shown.outer[title]
        return ox + ow - CLOSE_BOX_FROM_RIGHT, oy + CAPTION_HEIGHT_MIDDLE

    def activate(self, title, shown, rng):
        """Clicks the window `title` where that does nothing else (the main window's empty client area, another
        window's caption) and waits for it to have the focus; returns False when the mouse cannot reach it."""
        point = self.spot_on_main(shown, rng) if title == MAIN else self.caption(shown, title)
        if not point or not shown.reaches(point, title, self.screen_size):
            return False
        self.settle(self.pointer_to(point, shown, clicks=1))
        try:
            shown.window[title].wait_active(WAIT_SECONDS)
        except AssertionError:
            self.missed(title + " active")
            return False
        return True

    # The actions: each returns what it did, or None when it cannot be done now.

    def hover(self, shown, u, clicks=0):
        for i in range(len(POPUPS)):
            title = POPUPS[(int(u[0] * len(POPUPS)) + i) % len(POPUPS)]
            x, y, w, h = self.circle_rect(title)
            point = (x + w // 2 + int((u[1] - 0.5) * w * 0.5), y + h // 2 + int((u[2] - 0.5) * h * 0.5))
            if self.on_main(point, shown):
                self.settle(self.pointer_to(point, shown, clicks))
                return "{} circle {} at {}".format("click" if clicks else "hover", title, point)
        return None

    def click(self, shown, u):
        return self.hover(shown, u, clicks=1)

    def leave(self, shown, u):
        rng = random.Random(u[0])
        others = [t for t in shown.order if t != MAIN]
        point = None
        if others and u[1] < 0.4:
            title = others[int(u[2] * len(others))]
            x, y, w, h = shown.inside[title]
            candidate = (x + rng.randrange(w), y + rng.randrange(h))
            point = candidate if shown.reaches(candidate, title, self.screen_size) else None
        point = point or self.spot_on_main(shown, rng)
        if not point:
            return None
        self.settle(self.pointer_to(point, shown))
        return "move off the circles to {}".format(point)

    def popup_button(self, shown, u):
        popups = [t for t in POPUPS if t in shown.order]
        buttons = ["Previous", "Next", "Done", "close box"]
        for i in range(len(popups) * len(buttons)):
            title = popups[(int(u[0] * len(popups)) + i // len(buttons)) % len(popups)]
            button = buttons[(int(u[1] * len(buttons)) + i) % len(buttons)]
            x, y, w, h = shown.inside[title]
            point = {"Previous": (x + 35, y + h - 32), "Next": (x + (w - 58) // 2 + 29, y + h - 32),
                     "Done": (x + w - 35, y + h - 32), "close box": self.close_box(shown, title)}[button]
            if not shown.reaches(point, title, self.screen_size):
                continue
            expected = self.pointer_to(point, shown, clicks=1)
            step = {"Previous": -1, "Next": 1}.get(button)
            opening = [POPUPS[(POPUPS.index(title) + step) % len(POPUPS)]] if step else []
            expected.update(self.closing(shown, [title], opening))
            self.settle(expected)
            return "{} of {}".format(button, title)
        return None

    def menu(self, shown, u):
        if not self.activate(MAIN, shown, random.Random(u[0])):
            return None
        shown = self.look()
        group = "Options" if u[1] < 0.5 else "Help" if u[1] < 0.85 else "File"
        self.key("alt+" + group[0].lower())
        try:
            self.program.menu(WAIT_SECONDS)
        except AssertionError:
            self.missed("the " + group + " menu")
            self.key(*LEAVE_MENU)
            return "open the {} menu (it did not open)".format(group)
        entries = {"Options": POPUPS, "Help": [HELP, SUPPORT, None], "File": [None]}[group]
        entry = entries[int(u[2] * len(entries))]
        expected = {}
        if entry is None:
            self.key(*LEAVE_MENU)
        else:
            self.key(*["Down"] * entries.index(entry), "Return")
            if entry not in shown.order:
                expected[entry] = True
            elif entry in POPUPS and entry != self.hover_opened:
                expected[entry] = False  # pinned: its entry is checked, and choosing it closes the popup
            if entry == self.hover_opened:
                self.hover_opened = None
        self.settle(expected, None if expected else ("the menu closed", lambda: self.program.open_menu_id() is None))
        return "menu {}: {}".format(group, entry or "Escape")

    def close(self, shown, u):
        windows = [t for t in (HELP, SUPPORT) if t in shown.order]
        if not windows:
            return None
        title = windows[int(u[0] * len(windows))]
        how = ["close box", "Escape", "Return" if title == HELP else "Close button"][int(u[1] * 3)]
        if how in ("close box", "Close button"):
            x, y, w, h = shown.inside[title]
            point = self.close_box(shown, title) if how == "close box" else (x + w // 2, y + h - 13)
            if not shown.reaches(point, title, self.screen_size):
                return None
            expected = self.pointer_to(point, shown, clicks=1)
            expected.update(self.closing(shown, [title]))
            self.settle(expected)
        else:
            if not self.activate(title, shown, random.Random(u[2])):
                return None
            self.keys_closing(shown, title, how)
        return "close {} by its {}".format(title, how)

    def keys_closing(self, shown, title, key):
        """Esc and Enter in the instructions are Start, which pins the first popup; Esc closes the support
        window. In the other windows they do nothing."""
        self.key(key)
        if title == HELP:
            self.settle(self.closing(shown, [HELP], [POPUPS[0]]))
        elif title == SUPPORT and key == "Escape":
            self.settle(self.closing(shown, [SUPPORT]))

    def press(self, shown, key):
        active = self.display.active_window()
        title = self.titles.get(int(active), (None, ""))[1] if active.isdigit() else ""
        self.keys_closing(shown, title, key)
        return "{} in {}".format(key, title or "no window")

    def escape(self, shown, u):
        return self.press(shown, "Escape")

    def enter(self, shown, u):
        return self.press(shown, "Return")

    def main_window(self, shown, u):
        main = shown.window[MAIN]
        ox, oy, ow, oh = shown.outer[MAIN]
        maximised = "MAXIMIZED_VERT" in main.states()
        corner = (ox + ow - 2, oy + oh - 2)
        if maximised or u[0] < 0.5 or not shown.reaches(corner, MAIN, self.screen_size):
            return self.toggle_maximised(shown, maximised, u[1])
        width, height = self.screen_size
        target = (ox + 420 + int(u[1] * max(width - 10 - ox - 420, 0)),
                  oy + 320 + int(u[2] * max(height - 10 - oy - 320, 0)))
        size = (ow + target[0] - corner[0], oh + target[1] - corner[1])
        if size == (ow, oh):
            return None
        self.drag_corner(main, corner, target, size)
        self.settle(self.pointer_to(target, self.look()))
        self.board = self.find_board(self.look())
        return "resize the main window to {}x{}".format(*size)

    def toggle_maximised(self, shown, maximised, along):
        """Double-clicks the main window's caption, which maximises or restores it."""
        main = shown.window[MAIN]
        point = next((p for p in (self.caption(shown, MAIN, 0.25 + along / 2), self.caption(shown, MAIN, 0.05))
                      if shown.reaches(p, MAIN, self.screen_size)), None)
        if not point:
            return None
        self.settle(self.pointer_to(point, shown, clicks=2))
        try:
            Display.wait_for(lambda: ("MAXIMIZED_VERT" in main.states()) != maximised, WAIT_SECONDS)
        except AssertionError:
            self.missed("the main window " + ("restored" if maximised else "maximised"))
        self.board = self.find_board(self.look())
        return "restore the main window" if maximised else "maximise the main window"

    def drag_corner(self, main, corner, target, size):
        """Drags the main window's bottom right corner to `target` and waits for the window to have the outer
        `size` (or stick to an edge near it) before letting go. The window manager starts a drag at the first
        move with the button down and follows the moves after it, but takes moves that reach it together as
        one: the pointer is nudged until the window follows."""
        self.display.x("xdotool", "mousemove", *map(str, corner), "mousedown", "1")
        before = main.outer()[2:]
        for step in range(1, 6):
            self.display.x("xdotool", "mousemove", "--sync", str(corner[0] - 3 * step), str(corner[1] - 3 * step))
            try:
                Display.wait_for(lambda: main.outer()[2:] != before, 0.2, interval=POLL_SECONDS)
                break
            except AssertionError:
                pass
        self.display.x("xdotool", "mousemove", "--sync", *map(str, target))

        def arrived():
            return all(abs(got - want) <= EDGE_RESISTANCE for got, want in zip(main.outer()[2:], size))
        try:
            Display.wait_for(arrived, WAIT_SECONDS, interval=POLL_SECONDS)
        except AssertionError:
            self.missed("the main window resized")
        self.display.x("xdotool", "mouseup", "1")

    # The run.

    def resident_maximised(self):
        """Resident memory with the main window maximised, as it starts."""
        shown = self.look()
        if "MAXIMIZED_VERT" not in shown.window[MAIN].states():
            what = self.toggle_maximised(shown, False, 0.5)
            self.record("{} to measure memory".format(what or "the main window's caption is covered: not maximised"))
        return resident_kb(self.pid)

    def sample(self, started, maximised=None):
        """Prints a line: memory (`maximised` when measured with the main window maximised) and windows."""
        rss = maximised or resident_kb(self.pid)
        print("soak: {:6d} actions, {:5.0f} s: RSS {:7.1f} MB{}, windows now {}, {}-{} since the last sample, "
              "missed waits {}, error reports {}".format(
                  self.action, time.monotonic() - started, rss / 1024, " (maximised)" if maximised else "",
                  len(self.look().order), self.fewest, self.most, self.misses, self.error_reports), flush=True)
        self.fewest = self.most = None

    def test_random_actions(self):
        actions = int(os.environ.get("SOAK_ACTIONS", "10000"))
        seed = self.seed = int(os.environ.get("SOAK_SEED") or random.SystemRandom().randrange(2 ** 32))
        print("soak: {} actions, seed {} (SOAK_SEED={} replays them)".format(actions, seed, seed), flush=True)
        rng = random.Random(seed)
        kinds, weights = list(KINDS), list(KINDS.values())
        act = {"hover": self.hover, "leave": self.leave, "click": self.click, "popup button": self.popup_button,
               "menu": self.menu, "close": self.close, "main window": self.main_window, "Escape": self.escape,
               "Return": self.enter}
        self.log = open(screenshot_path("soak-actions.txt"), "w")
        self.addCleanup(self.log.close)

        self.program.window(MAIN)
        self.program.window(HELP)
        shown = self.look()
        # The menu bar's height is found once, from where the board first shows.
        self.board = self.find_board(shown, rows=range(0, 40))
        self.menu_bar = self.board[1] - self.expected_board(shown)[1]
        started = time.monotonic()
        self.sample(started)
        warm_up_from, half_way = max(1, min(WARM_UP, actions // 2)), max(1, actions // 2)
        warm_up = half = None  # (action, memory) at the end of the warm-up; memory half way
        provisional = False  # a warm-up measured before every window had been open
        while self.action < actions:
            # The same draws for every action, whatever the program shows, so that a seed replays the same choices.
            kind = rng.choices(kinds, weights)[0]
            u = [rng.random() for _ in range(3)]
            self.action += 1
            shown = self.look()
            self.record(act[kind](shown, u) or self.leave(shown, u) or self.press(shown, "Escape"))
            measured = None
            if self.action == warm_up_from or (provisional and self.seen >= KNOWN):
                measured = self.resident_maximised()
                warm_up, provisional = (self.action, measured), not self.seen >= KNOWN
            if self.action == half_way:
                half = measured = measured or self.resident_maximised()
            if measured or (self.action % SAMPLE_EVERY == 0 and self.action < actions):
                self.sample(started, measured)
        end = self.resident_maximised()
        self.sample(started, end)
        never = sorted(KNOWN - self.seen)
        drift = end - warm_up[1]
        print("soak: {} actions in {:.0f} s, seed {}: RSS (main window maximised) {:.1f} MB at the end of the warm-up "
              "(action {}{}), {:.1f} MB at the end of the first half, {:.1f} MB at the end, {:+d} kB since the warm-up; "
              "windows {}-{}; missed waits {}; error reports {}".format(
                  actions, time.monotonic() - started, seed, warm_up[1] / 1024, warm_up[0],
                  "; never opened: " + ", ".join(never) if never else "", half / 1024, end / 1024, drift,
                  self.fewest_ever, self.most_ever, self.misses, self.error_reports), flush=True)
        self.assertLessEqual(drift, DRIFT_LIMIT_KB, "resident memory grew by {} kB from the end of the warm-up to the "
                             "end (seed {})".format(drift, seed))


if __name__ == "__main__":
    unittest.main()
