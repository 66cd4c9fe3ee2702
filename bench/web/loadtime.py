"""A product's web page loading in headless Chromium, to its board painted, against a fair baseline in the
same browser: a static page showing the same photograph centred under the same title (baseline.html).
Pairs of loads alternate which page goes first; the first pair warms the browser and the server up and is
dropped. Every load fetches every file anew (the browser's cache off). The board counts as painted at the
first animation frame at which the photograph's first row stands on the board's canvas (the program's
page) or the photograph is decoded in its image (the baseline), timed from the navigation's start. Then
each page's transferred size: gzip -9 of each file it fetched.
   python3 bench/web/loadtime.py <page folder> <photograph> [pairs]"""
import base64
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from harness import read_rgb  # noqa: E402
from webpage import PageServer, QuietHandler, start_browser, wait  # noqa: E402

# Put into every document before its own scripts: records when the board is first painted.
POLL = """
(() => {
  const first = Uint8Array.from(atob("FIRST_ROW"), (c) => c.charCodeAt(0));
  const painted = () => {
    const canvas = document.querySelector('[role="group"] canvas');
    if (canvas && canvas.width === first.length / 3) {
      const row = canvas.getContext("2d").getImageData(0, 0, canvas.width, 1).data;
      for (let i = 0, j = 0; i < first.length; i += 3, j += 4)
        if (row[j] !== first[i] || row[j + 1] !== first[i + 1] || row[j + 2] !== first[i + 2]) return false;
      return true;
    }
    const img = document.getElementById("board");
    return !!(img && img.complete && img.naturalWidth);
  };
  const check = () => {
    if (painted()) window.boardPainted = performance.now();
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})();
"""


class Fetched:
    """Serves a folder and remembers which of its files were asked for."""

    def __init__(self, folder):
        self.folder, self.paths = folder, set()
        fetched = self

        class Recording(QuietHandler):
            def do_GET(self):
                fetched.paths.add(self.path.split("?")[0].lstrip("/") or "index.html")
                super().do_GET()
        self.server = PageServer(folder, Recording)

    def gzipped(self):
        """Each fetched file's size after gzip -9, by name."""
        sizes = {}
        for name in sorted(self.paths):
            path = os.path.join(self.folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    sizes[name] = len(gzip.compress(f.read(), 9))
        return sizes


def load(driver, url):
    """Milliseconds from the navigation's start to the board painted."""
    driver.get("about:blank")
    driver.get(url)
    return wait(driver, lambda d: d.execute_script("return window.boardPainted;"), "the board painted")


def main():
    page_folder, photo = sys.argv[1:3]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    root = os.path.dirname(os.path.abspath(__file__))
    baseline_folder = tempfile.mkdtemp(prefix="web-baseline-")
    try:
        shutil.copy(os.path.join(root, "baseline.html"), os.path.join(baseline_folder, "index.html"))
        shutil.copy(photo, os.path.join(baseline_folder, "board.jpg"))
        for name in ("tahoma.ttf", "icon.png"):
            shutil.copy(os.path.join(page_folder, name), baseline_folder)
        width, _, rgb = read_rgb(photo)
        page, baseline = Fetched(page_folder), Fetched(baseline_folder)
        driver = start_browser(1280, 800)
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": POLL.replace("FIRST_ROW", base64.b64encode(rgb[:width * 3]).decode())})
            print("machine load before: {}, {} cores".format(" ".join(open("/proc/loadavg").read().split()[:3]),
                                                              os.cpu_count()))
            times = []
            for i in range(pairs + 1):
                if i % 2:
                    b = load(driver, baseline.server.url)
                    p = load(driver, page.server.url)
                else:
                    p = load(driver, page.server.url)
                    b = load(driver, baseline.server.url)
                if i == 0:
                    continue  # warming up
                times.append((p, b))
                print("pair {:2d}  page {:7.1f} ms   baseline {:7.1f} ms   x{:.2f}".format(i, p, b, p / b))
        finally:
            driver.quit()
            page.server.stop()
            baseline.server.stop()
        ratios = [p / b for p, b in times]
        print("page load to the board painted / baseline (median of {} pairs): x{:.2f} ({:.2f} to {:.2f})".format(
            len(times), statistics.median(ratios), min(ratios), max(ratios)))
        print("medians: page {:.1f} ms, baseline {:.1f} ms".format(statistics.median(p for p, _ in times),
                                                                   statistics.median(b for _, b in times)))
        for name, fetched in (("page", page), ("baseline", baseline)):
            sizes = fetched.gzipped()
            print("transferred, gzip -9, {}: {:.1f} kB ({})".format(name, sum(sizes.values()) / 1000, ", ".join(
                "{} {:.1f} kB".format(n, s / 1000) for n, s in sizes.items())))
        print("machine load after: {}".format(" ".join(open("/proc/loadavg").read().split()[:3])))
    finally:
        shutil.rmtree(baseline_folder)


if __name__ == "__main__":
    main()
