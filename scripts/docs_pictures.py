"""Takes the README's pictures of the programs as a user first meets them: the serial board's main window
with the instructions that open by themselves and a connector's popup pinned beside the board, and the
example product with its card list and a jumper's popup, twin circles lit. Run through
`bash scripts/run.sh --pictures`, which builds both programs first; the pictures go to docs/."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import HELP, Display, Program, Screenshot  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DOCS = os.path.join(ROOT, "docs")


def save(display, name):
    """The screen as docs/<name>.png."""
    return Screenshot(display, name).path


def serial_board(program_path):
    display = Display()
    try:
        program = Program(display, program_path)
        program.window("Setup")
        program.window(HELP).wait_active()
        # The Options menu's third entry, from the instructions: the serial connector's popup, pinned.
        display.x("xdotool", "key", "--clearmodifiers", "alt+o")
        program.menu()
        display.x("xdotool", "key", "Down", "Down", "Return")
        program.window("Serial Connector").wait_active()
        display.x("xdotool", "mousemove", "5", str(display.height - 5))
        return save(display, "serial-board")
    finally:
        display.close()


def example_board(program_path, simulator_dir):
    display = Display()
    try:
        env = {"LD_LIBRARY_PATH": simulator_dir, "ZORNIX_SIM_CARDS": "2"}
        display.x("xdotool", "mousemove", "5", "5")  # off the board, where it would open a popup by itself
        program = Program(display, program_path, extra_env=env)
        program.window("Setup - example product")
        program.window("EXAMPLE QIO4 Cards installed")
        program.window(HELP).wait_active()
        display.x("wmctrl", "-c", HELP)
        program.wait_hidden(HELP)
        # The Settings menu's second entry: the twin port-direction jumpers' popup, both circles lit.
        display.x("xdotool", "key", "--clearmodifiers", "alt+s")
        program.menu()
        display.x("xdotool", "key", "Down", "Return")
        program.window("Port Direction Jumpers").wait_active()
        display.x("xdotool", "mousemove", "5", str(display.height - 5))
        return save(display, "example-board")
    finally:
        display.close()


if __name__ == "__main__":
    os.makedirs(DOCS, exist_ok=True)
    os.environ["SCREENSHOT_DIR"] = DOCS  # where the harness saves a screenshot it is given a name for
    serial, example, simulator = sys.argv[1:4]
    print(serial_board(serial))
    print(example_board(example, simulator))
