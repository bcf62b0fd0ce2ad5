#!/usr/bin/python3
"""Runs bridge_bench against its page and prints the median round trip of a
granted command through the bridge, of a raw echo on the same engine, and
their ratio. Needs DISPLAY; serves the page on 127.0.0.1 at a free port.

    bench/bridge/run_bridge_bench.py <path to bridge_bench>
"""

import http.server
import json
import os
import signal
import statistics
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    exe = sys.argv[1]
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
    app = subprocess.Popen([exe, f"http://localhost:{port}/"], stdin=subprocess.DEVNULL)
    try:
        if not done.wait(300):
            sys.exit("the page sent no result")
    finally:
        app.send_signal(signal.SIGTERM)
        app.wait(30)
        server.shutdown()
    result = reports[0]
    bridge = statistics.median(result["bridge"]) * 1000
    raw = statistics.median(result["raw"]) * 1000
    print(f"round trip, median of {len(result['bridge'])} blocks of {result['perBlock']} calls:")
    print(f"  bridge (plugin:app|version): {bridge:8.1f} us")
    print(f"  raw echo, same engine:       {raw:8.1f} us")
    print(f"  ratio bridge / raw:          {bridge / raw:8.3f}")


if __name__ == "__main__":
    main()
