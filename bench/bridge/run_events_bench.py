#!/usr/bin/python3
"""Runs bridge_bench on the events page and prints how many host events per
second go from a page's emit to its own listener, one after another. Needs
DISPLAY; serves the page on 127.0.0.1 at a free port.

    bench/bridge/run_events_bench.py <path to bridge_bench>
"""

import statistics
import sys

from page_server import run_page


def main():
    result = run_page(sys.argv[1], "events/")
    if result["received"] != result["emitted"] or result["outOfOrder"]:
        sys.exit(f"events lost or out of order: {result}")
    rates = [result["perBlock"] / seconds for seconds in result["seconds"]]
    print(f"events, {len(rates)} blocks of {result['perBlock']} emits:")
    print(f"  emit to delivery: median {statistics.median(rates):8.0f} events/s,"
          f" slowest block {min(rates):8.0f} events/s")


if __name__ == "__main__":
    main()
