"""Runs the host (bridge_bench) on a page of this folder, served on
127.0.0.1 at a free port, and gives back what the page posted."""

import http.server
import json
import os
import signal
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))


def run_page(exe, page="", timeout=300):
    """The JSON report that the page at `page` (a path in this folder)
    posted; ends the host afterwards."""
    reports = []
    done = threading.Event()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=HERE, **kwargs)

        def log_message(self, *args):
            pass

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            reports.append(json.loads(body))
            self.send_response(204)
            self.end_headers()
            done.set()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    app = subprocess.Popen([exe, f"http://localhost:{port}/{page}"], stdin=subprocess.DEVNULL)
    try:
        if not done.wait(timeout):
            sys.exit("the page sent no result")
    finally:
        app.send_signal(signal.SIGTERM)
        app.wait(30)
        server.shutdown()
    return reports[0]
