#!/usr/bin/python3
"""Runs bridge_bench on the big-answer page: the pixels of a 2048 x 2048
image through the bridge against the engine's own fetch and parse of the same
JSON text from a blob URL (and from a raw scheme of the engine's), 24 such answers at once, and a close of the window
while 24 more are being written. Prints the medians, the bound the bridge must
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
import zlib
import struct

from Xlib import X, Xatom, display, protocol

from page_server import PageServer

SIDE = 2048


def png_rgb(width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def picture():
    """Pixels of every value, in rows that differ."""
    base = bytes(range(256)) * (SIDE * 3 // 256 + 2)
    rgb = b"".join(base[y * 7 % 256: y * 7 % 256 + SIDE * 3] for y in range(SIDE))
    return png_rgb(SIDE, SIDE, rgb)


def window_of(d, pid, timeout=30):
    atom = d.intern_atom("_NET_WM_PID")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for w in d.screen().root.query_tree().children:
            try:
                prop = w.get_full_property(atom, Xatom.CARDINAL)
                if prop and prop.value[0] == pid and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:  # windows come and go
                continue
        time.sleep(0.1)
    sys.exit("no window of the host")


def request_close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.sync()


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
        d = display.Display()
        try:
            window = window_of(d, app.pid)
            times = server.next_report(600)
            if times["kind"] != "times":
                sys.exit(f"the page failed: {times}")
            if server.next_report(60)["kind"] != "closing":
                sys.exit("the page did not ask for the last answers")
            peak = peak_resident_mib(app.pid)
            asked = time.monotonic()
            request_close(d, window)
            try:
                status = app.wait(60)
            except subprocess.TimeoutExpired:
                sys.exit("the host did not end within 60 s of the close request")
            closed = time.monotonic() - asked
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
            d.close()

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
