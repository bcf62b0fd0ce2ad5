#!/usr/bin/python3
"""Runs bridge_bench against its page and prints the median round trip of a
granted command through the bridge, of a raw echo on the same engine, and
their ratio. Needs DISPLAY; serves the page on 127.0.0.1 at a free port.

    bench/bridge/run_bridge_bench.py <path to bridge_bench>
"""

import statistics
import sys

from page_server import run_page


def main():
    result = run_page(sys.argv[1])
    bridge = statistics.median(result["bridge"]) * 1000
    raw = statistics.median(result["raw"]) * 1000
    print(f"round trip, median of {len(result['bridge'])} blocks of {result['perBlock']} calls:")
    print(f"  bridge (plugin:app|version): {bridge:8.1f} us")
    print(f"  raw echo, same engine:       {raw:8.1f} us")
    print(f"  ratio bridge / raw:          {bridge / raw:8.3f}")


if __name__ == "__main__":
    main()
