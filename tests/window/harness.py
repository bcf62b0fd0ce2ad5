"""Helpers for tests of the real executable in a real window under Xvfb.

Each test starts its own development server on 127.0.0.1:5173 (the window
tests are serialised) and its own application process.
"""

import http.server
import json
import os
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import zlib

from Xlib import X, Xatom, display, protocol

PORT = 5173
TOLVARK = os.environ.get("TOLVARK_EXE", "")
PROBE = os.environ.get("STARTUP_PROBE_EXE", "")
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
ICONS = os.path.join(HERE, "..", "..", "icons")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba_png(path):
    """(width, height, RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA, non-interlaced"
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4
    previous = bytearray(stride)
    pixels = bytearray()
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            predictor = [0, left, up, (left + up) // 2, paeth(left, up, up_left)][kind]
            line[i] = (line[i] + predictor) & 0xFF
        pixels += line
        previous = line
    return width, height, bytes(pixels)


def png_rgb(width, height, rgb):
    """An 8-bit RGB PNG file of the given pixels."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class DevServer:
    """A development server: serves a fixture folder, notes every request and
    keeps what pages post to /report. A path in `stalls` is sent in two parts,
    its first 64 KiB and, that many seconds later, the rest."""

    STALL_AFTER = 64 * 1024

    def __init__(self, root, port=PORT, host="127.0.0.1", stalls=None):
        self.root = root
        self.stalls = stalls or {}
        self.requests = []
        self.reports = []
        self._cond = threading.Condition()
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.root, **kwargs)

            def log_message(self, *args):
                pass

            def end_headers(self):
                # Every run sees the fixture as it is now, not a cached copy.
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def do_GET(self):
                with server._cond:
                    server.requests.append(self.path)
                    server._cond.notify_all()
                # Every test serves other pages at the same address: always
                # send this server's file, never "not modified".
                del self.headers["If-Modified-Since"]
                if self.path in server.stalls:
                    self.send_stalled(server.stalls[self.path])
                else:
                    super().do_GET()

            def send_stalled(self, seconds):
                with open(os.path.join(server.root, self.path.lstrip("/")), "rb") as file:
                    data = file.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(self.path))
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[:DevServer.STALL_AFTER])
                self.wfile.flush()
                time.sleep(seconds)
                self.wfile.write(data[DevServer.STALL_AFTER:])

            def do_POST(self):
                length = int(self.headers.get("Content-Length", "0"))
                body = self.rfile.read(length)
                with server._cond:
                    server.requests.append(self.path)
                    if self.path == "/report":
                        server.reports.append(json.loads(body))
                    server._cond.notify_all()
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()

            def do_OPTIONS(self):
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Access-Control-Allow-Headers", "*")
                self.end_headers()

        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self._httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._httpd.shutdown()
        self._httpd.server_close()

    def wait_for(self, predicate, timeout=30):
        """Waits until predicate(self) holds; gives its last value."""
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                value = predicate(self)
                if value or time.monotonic() >= deadline:
                    return value
                self._cond.wait(max(0.0, min(0.5, deadline - time.monotonic())))

    def wait_report(self, timeout=30):
        got = self.wait_for(lambda s: len(s.reports) > 0, timeout)
        if not got:
            raise AssertionError("the page posted no report")
        return self.reports[0]


class App:
    """A running application process with its standard streams captured,
    but for the descriptors in `closed`, which it starts without."""

    def __init__(self, argv, env=None, closed=()):
        # A home of its own: the web engine's caches and data of other runs
        # (or of another instance running at the same time) stay out.
        self._home = tempfile.TemporaryDirectory(prefix="tolvark-test-home-")
        full_env = dict(os.environ)
        for var, sub in (("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state")):
            full_env[var] = os.path.join(self._home.name, sub)
        if env is not None:
            full_env.update(env)
            for key, value in env.items():
                if value is None:
                    del full_env[key]
        self.proc = subprocess.Popen(
            argv, env=full_env, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            preexec_fn=(lambda: [os.close(fd) for fd in closed]) if closed else None)
        self.stdout = ""
        self.stderr = ""

    def wait(self, timeout=30):
        try:
            self.stdout, self.stderr = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.stdout, self.stderr = self.proc.communicate()
            raise AssertionError("the process did not end in time; stderr:\n" + self.stderr)
        return self.proc.returncode

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.communicate()
        self._home.cleanup()


class X11:
    """The test's view of the X server: find windows, read hints, ask to close."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root

    def _windows(self, window=None):
        window = window or self.root
        try:
            children = window.query_tree().children
        except Exception:  # gone while we looked
            return
        for child in children:
            yield child
            yield from self._windows(child)

    def title(self, window):
        name = window.get_full_property(self.d.intern_atom("_NET_WM_NAME"), 0)
        if name is not None:
            return name.value.decode("utf-8", "replace")
        return window.get_wm_name()

    def find(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self._windows():
                try:
                    attrs = w.get_attributes()
                    if attrs.map_state == X.IsViewable and self.title(w) == title:
                        return w
                except Exception:  # windows come and go
                    continue
            time.sleep(0.1)
        return None

    def find_pid(self, pid, timeout=30):
        """The mapped top-level window of a process."""
        atom = self.d.intern_atom("_NET_WM_PID")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.root.query_tree().children:
                try:
                    prop = w.get_full_property(atom, Xatom.CARDINAL)
                    if prop and prop.value[0] == pid and w.get_attributes().map_state == X.IsViewable:
                        return w
                except Exception:
                    continue
            time.sleep(0.1)
        return None

    def size(self, window):
        g = window.get_geometry()
        return g.width, g.height

    def normal_hints(self, window):
        return window.get_wm_normal_hints()

    def icons(self, window):
        """The window's icons: {(width, height): [ARGB, ...]}."""
        prop = window.get_full_property(self.d.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
        values = list(prop.value) if prop else []
        icons = {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            icons[(width, height)] = values[2 : 2 + width * height]
            values = values[2 + width * height :]
        return icons

    def request_close(self, window):
        """What a window manager sends when the user closes the window."""
        wm_protocols = self.d.intern_atom("WM_PROTOCOLS")
        wm_delete = self.d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.d.sync()


def require_display(test):
    if not os.environ.get("DISPLAY"):
        raise AssertionError("window tests need an X display (scripts/test starts Xvfb)")
    if not TOLVARK:
        raise AssertionError("TOLVARK_EXE is not set")


class WindowTest(unittest.TestCase):
    def setUp(self):
        require_display(self)
        self.x11 = X11()
        self.addCleanup(self.x11.d.close)
