"""The development server of the start-up benchmark: serves one page and
notes when the page's load beacon arrives."""

import http.server
import threading
import time
from pathlib import Path

PAGE = Path(__file__).with_name("page.html").read_bytes()
BEACON_PATH = "/loaded"
MAX_BEACON_BYTES = 64 * 1024


class _Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path != "/":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(PAGE)

    def do_POST(self):
        arrived = time.monotonic_ns()
        length = int(self.headers.get("Content-Length") or 0)
        if self.path != BEACON_PATH or not 0 <= length <= MAX_BEACON_BYTES:
            self.send_error(404)
            return
        self.rfile.read(length)
        self.send_response(204)
        self.end_headers()
        self.server.note_beacon(arrived)

    def log_message(self, format, *args):
        pass


class BeaconServer(http.server.ThreadingHTTPServer):
    """Serves the page on 127.0.0.1:<port>; one beacon is awaited at a time."""

    daemon_threads = True

    def __init__(self, port):
        super().__init__(("127.0.0.1", port), _Handler)
        self._lock = threading.Lock()
        self._arrived = threading.Event()
        self._arrived_ns = None

    def expect_beacon(self):
        with self._lock:
            self._arrived.clear()
            self._arrived_ns = None

    def note_beacon(self, arrived_ns):
        with self._lock:
            if self._arrived_ns is None:
                self._arrived_ns = arrived_ns
                self._arrived.set()

    def wait_beacon(self, timeout):
        """The monotonic time (ns) of the first beacon since expect_beacon, or None."""
        if not self._arrived.wait(timeout):
            return None
        with self._lock:
            return self._arrived_ns
