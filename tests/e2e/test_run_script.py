"""scripts/run.sh as a person uses it: its options, --keep leaving the program running in the virtual
display whatever standard input is, until the program ends, and --product running another product, with
--grid's picture for placing circles. Builds in the repository's build folder."""
import os
import queue
import re
import subprocess
import threading
import unittest

from harness import read_rgb

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RUN = os.path.join(ROOT, "scripts", "run.sh")


class RunScriptTest(unittest.TestCase):
    def test_help_lists_the_options(self):
        result = subprocess.run(["bash", RUN, "--help"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        for option in ("--product", "--virtual", "--grid", "--keep", "--pictures", "--web", "--help"):
            self.assertIn(option, result.stdout)

    def test_keep_with_standard_input_not_a_terminal_waits_for_the_program(self):
        # A display nobody serves: --virtual must not try it.
        cases = [("no display", ["--keep"], {}),
                 ("a display and --virtual", ["--keep", "--virtual"], {"DISPLAY": ":4093"})]
        for what, options, env in cases:
            with self.subTest(what):
                environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                script = subprocess.Popen(["bash", RUN] + options, env=dict(environment, **env), text=True,
                                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                self.addCleanup(script.stdout.close)
                self.addCleanup(script.wait)
                self.addCleanup(script.kill)
                lines = queue.Queue()
                threading.Thread(target=lambda: [lines.put(line) for line in script.stdout], daemon=True).start()
                display = self.virtual_display(lines)
                self.assertNotEqual(display, env.get("DISPLAY"))
                # The close box ends the program; it is there to close only while the script keeps its display.
                subprocess.run(["wmctrl", "-c", "Setup"], env=dict(environment, DISPLAY=display), check=True,
                               capture_output=True)
                self.assertEqual(script.wait(timeout=60), 0)

    def test_product_runs_the_product_of_a_folder_and_grid_draws_the_board_s_coordinates(self):
        # A folder as given from where the script starts; the script waits for the product's main window by
        # the caption of its description before it takes the screenshot.
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run(["bash", RUN, "--product", "products/exampleio", "--grid"], cwd=ROOT,
                                env=environment, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=1200)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(re.search(r"screenshot: (\S+)", result.stdout).group(1)))
        found = re.search(r"corner is at (\d+), (\d+) on the screen; the grid: (\S+)", result.stdout)
        board_x, board_y, grid = int(found.group(1)), int(found.group(2)), found.group(3)
        self.assertEqual(os.path.basename(grid), "grid.png")
        width, _, grid_rgb = read_rgb(grid)
        _, _, photo = read_rgb(os.path.join(ROOT, "products", "exampleio", "pictures", "board.jpg"))

        def pixels(x, y):
            """The grid picture's pixel at the photograph's (x, y), and the photograph's."""
            at, in_photo = 3 * ((board_y + y) * width + board_x + x), 3 * (y * 600 + x)
            return grid_rgb[at:at + 3], photo[in_photo:in_photo + 3]
        # Off every circle: a line on the photograph's column 50, and the photograph itself between lines.
        on_line, between = pixels(50, 225), pixels(75, 225)
        self.assertNotEqual(*on_line)
        self.assertEqual(*between)

    def test_product_refuses_a_folder_without_a_product(self):
        cases = [("a folder that does not exist", "products/nosuchboard", "there is no folder"),
                 ("a folder without a description", "docs", "has no template.desc")]
        for what, folder, message in cases:
            with self.subTest(what):
                result = subprocess.run(["bash", RUN, "--product", folder], cwd=ROOT, stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True, timeout=600)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
                self.assertIn(os.path.realpath(os.path.join(ROOT, folder)), result.stderr)

    def virtual_display(self, lines):
        """The display that the script says the program runs on."""
        seen = []
        while True:
            try:
                line = lines.get(timeout=300)
            except queue.Empty:
                self.fail("run.sh never said where the program runs: " + "".join(seen))
            seen.append(line)
            found = re.search(r"running on the virtual display (:\d+)", line)
            if found:
                return found.group(1)


if __name__ == "__main__":
    unittest.main()
