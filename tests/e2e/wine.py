"""The Windows programs under Wine: the build's own prefix, a persistent wineserver for each display, and
windows as the Windows API sees them. The tests run under Wine when E2E_WINE names its loader.
Run as a program, it prepares the prefix once before the suites."""
import glob
import os
import shutil
import subprocess
import tempfile

LOADER = os.environ.get("E2E_WINE", "")
PREFIX = os.environ.get("E2E_WINE_PREFIX", "")
WINDOWINFO = os.environ.get("WINDOWINFO_PROGRAM", "")
# Longer than any tool the tests run takes, even on a loaded machine: one that hangs fails the test, named.
TOOL_TIMEOUT = 60


def environment(env):
    return dict(env, WINEPREFIX=PREFIX, WINEDEBUG="-all")


def windows_path(path):
    """The Windows name of the absolute Unix path `path`: drive Z: of every prefix is the Unix root."""
    return "Z:" + path.replace("/", "\\")


def command(path):
    """How to start the program at `path`: through Wine's loader when testing the Windows programs."""
    return [LOADER, path] if LOADER else [path]


class Server:
    """A persistent wineserver for one display, so that programs start without starting Wine's services
    again. One per display: Wine takes the screen's size when its server starts and keeps it, so a server
    that outlived a display of another size would place windows on a screen that is not there."""

    def __init__(self, env):
        self.env = environment(env)
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)  # one left by a run cut short
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)

    def set_scale(self, scale):
        """The screen's scale for the programs started from now on: Wine's dots per inch, 96 times the scale."""
        key = r"HKCU\Control Panel\Desktop"
        # Not captured: the services that Wine starts for the command would keep the pipes open.
        quiet = dict(env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TOOL_TIMEOUT)
        if scale == 1:
            subprocess.run([LOADER, "reg", "delete", key, "/v", "LogPixels", "/f"], **quiet)
        else:
            subprocess.run([LOADER, "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(round(96 * scale)),
                            "/f"], check=True, **quiet)

    def stop(self):
        """Ends every program in the prefix and the server."""
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)


def window_info(env, title):
    """How the Windows API sees the window titled `title` (the visible one of several): its window
    rectangle and its inside (client area and menu bar), each as (left, top, right, bottom) in screen
    coordinates, whether it is the foreground window, the one that keys go to, the thread it belongs
    to, and the title of its owner (empty for none); None while there is no such window."""
    # Into a file, not a pipe: a service Wine starts for the tool would hold a pipe open, and the read
    # would wait for it as long as the server lives.
    with tempfile.TemporaryFile("w+") as out:
        if subprocess.run([LOADER, WINDOWINFO, title], env=environment(env), stdout=out, stderr=subprocess.DEVNULL,
                          timeout=TOOL_TIMEOUT).returncode:
            return None
        out.seek(0)
        outer, inside, state, owner = (out.read() + "\n").splitlines()[:4]
    focus, thread = state.split()
    return (tuple(int(v) for v in outer.split()), tuple(int(v) for v in inside.split()), focus == "foreground",
            int(thread), owner)


def prepare_prefix():
    """Makes the prefix if it is new (without Mono and Gecko), switches Wine's crash dialog off so that a
    crashing program fails at once, sets the screen at 100 %, and copies Tahoma, the programs' face, into the prefix's Fonts folder,
    the one Wine takes the face from."""
    env = dict(environment(os.environ), WINEARCH="win64", WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)  # nothing to show: a new prefix would show its progress on the user's screen
    os.makedirs(PREFIX, exist_ok=True)
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    subprocess.run([LOADER, "wineboot", "--init"], env=env, check=True, capture_output=True)
    subprocess.run([LOADER, "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD",
                    "/d", "0", "/f"], env=env, check=True, capture_output=True)
    # The screen at 100 %, even after a scaled run that was cut short.
    subprocess.run([LOADER, "reg", "delete", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/f"], env=env,
                   capture_output=True)
    fonts = os.path.join(PREFIX, "drive_c", "windows", "Fonts")
    for face in glob.glob("/usr/share/wine/fonts/tahoma*.ttf"):
        shutil.copy(face, fonts)
    # The server that made a new prefix runs its service manager twice, and programs then wait ten
    # seconds for a service that cannot start; the suites start servers of their own.
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)


if __name__ == "__main__":
    prepare_prefix()
