#!/usr/bin/python3
"""Runs bridge_bench on the big-answer page: the pixels of a 2048 x 2048
image through the bridge against the engine's own fetch and parse of the same
JSON text from a blob URL (and from a raw scheme of the engine's), 24 such
answers at once, and a close of the window while 24 more are being written. Prints the medians, the bound the bridge must
keep (1.25 times the engine, plus 300 ms) and the time from the close request
to the process's end. Needs DISPLAY; serves the page on 127.0.0.1 at a free
port.

    bench/bridge/run_big_answer_bench.py <path to bridge_bench>
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

from page_server import PageServer

# The window tests' PNG writer and X11 view (finding the host's window,
# asking it to close as a window manager does).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "window"))
from harness import X11, png_rgb  # noqa: E402

SIDE = 2048


def picture():
    """Pixels of every value, in rows that differ."""
    base = bytes(range(256)) * (SIDE * 3 // 256 + 2)
    rgb = b"".join(base[y * 7 % 256: y * 7 % 256 + SIDE * 3] for y in range(SIDE))
    return png_rgb(SIDE, SIDE, rgb)


def peak_resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def main():
    exe = sys.argv[1]
    with tempfile.NamedTemporaryFile(suffix=".png") as image, PageServer() as server:
        image.write(picture())
        image.flush()
        app = subprocess.Popen(
            [exe, f"http://localhost:{server.port}/big_answer/?image={image.name}"],
            stdin=subprocess.DEVNULL)
        x11 = X11()
        try:
            window = x11.find_pid(app.pid)
            if window is None:
                sys.exit("no window of the host")
            times = server.next_report(600)
            if times["kind"] != "times":
                sys.exit(f"the page failed: {times}")
            if server.next_report(60)["kind"] != "closing":
                sys.exit("the page did not ask for the last answers")
            peak = peak_resident_mib(app.pid)
            asked = time.monotonic()
            x11.request_close(window)
            try:
                status = app.wait(60)
            except subprocess.TimeoutExpired:
                sys.exit("the host did not end within 60 s of the close request")
            closed = time.monotonic() - asked
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
            x11.d.close()

    bridge = statistics.median(times["bridge"])
    engine = statistics.median(times["engine"])
    bound = 1.25 * engine + 300
    at_once = times["atOnce"]
    print(f"rgba of a {SIDE} x {SIDE} image, {times['textBytes']} bytes of JSON text, "
          f"median of {len(times['bridge'])} rounds:")
    print(f"  bridge (plugin:image|rgba):            {bridge:8.0f} ms   "
          f"(rounds: {', '.join(f'{t:.0f}' for t in times['bridge'])})")
    print(f"  engine, fetch + parse from a blob URL: {engine:8.0f} ms   "
          f"(rounds: {', '.join(f'{t:.0f}' for t in times['engine'])})")
    scheme = statistics.median(times["scheme"])
    print(f"  engine, fetch + parse from a raw scheme: {scheme:6.0f} ms   "
          f"(rounds: {', '.join(f'{t:.0f}' for t in times['scheme'])})")
    print(f"  bound, 1.25 x engine + 300 ms:         {bound:8.0f} ms   "
          f"{'kept' if bridge <= bound else 'MISSED'}")
    print(f"24 at once: {at_once['ok']} exact, {at_once['refused']} refused, "
          f"{len(at_once['other'])} other, in {at_once['ms']:.0f} ms")
    for other in at_once["other"][:3]:
        print(f"  other: {other}")
    print(f"peak resident memory of the host: {peak:.0f} MiB")
    print(f"close during 24 more: exit status {status}, {closed * 1000:.0f} ms after the request "
          f"{'(within 2 s)' if closed <= 2 else '(MISSED 2 s)'}")


if __name__ == "__main__":
    main()
