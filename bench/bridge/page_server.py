"""A server for a benchmark page: serves this folder on 127.0.0.1 at a free
port and hands over what the page posts, one report at a time; and a run of
the host on one such page."""

import http.server
import json
import os
import queue
import signal
import subprocess
import threading

HERE = os.path.dirname(os.path.abspath(__file__))


class PageServer:
    def __init__(self):
        self._reports = queue.Queue()
        reports = self._reports

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=HERE, **kwargs)

            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                reports.put(json.loads(body))
                self.send_response(204)
                self.end_headers()

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self._server.server_address[1]

    def __enter__(self):
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()

    def next_report(self, timeout):
        """The page's next report; exits the run when none comes in time."""
        try:
            return self._reports.get(timeout=timeout)
        except queue.Empty:
            raise SystemExit("the page sent no result") from None


def run_page(exe, page="", timeout=300):
    """The report that the page at `page` (a path in this folder) posted when
    the host (bridge_bench) showed it; ends the host afterwards."""
    with PageServer() as server:
        app = subprocess.Popen([exe, f"http://localhost:{server.port}/{page}"],
                               stdin=subprocess.DEVNULL)
        try:
            return server.next_report(timeout)
        finally:
            app.send_signal(signal.SIGTERM)
            app.wait(30)
