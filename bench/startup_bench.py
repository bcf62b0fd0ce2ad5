#!/usr/bin/python3
"""Whole-process start-up: the time from exec to the page's load beacon and
the peak resident memory of the process tree, for tolvark, a bare GTK 3 +
WebKitGTK window and Chromium in app mode, run interleaved under one Xvfb.

Peak memory is the sum, over every process of the program's tree, of that
process's own peak resident set size (VmHWM), read once the page has loaded
and settled; pages shared between processes count once per process."""

import argparse
import contextlib
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

from beacon_server import BeaconServer
from process_tree import ZOMBIE, become_subreaper, descendants, peak_rss_kib

PORT = 5173
URL = f"http://localhost:{PORT}/"
CHROMIUM_FLAGS = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
]
STOP_GRACE_S = 5.0
BEACON_POLL_S = 0.05


class BenchError(Exception):
    pass


@dataclass
class Program:
    name: str
    # The command line, given a fresh directory for the program's profile.
    command: Callable[[Path], list]


@dataclass
class Sample:
    load_ms: float
    peak_mib: float


def programs(tolvark, bare):
    found = [
        Program("tolvark", lambda profile: [tolvark]),
        Program("bare webview", lambda profile: [bare]),
    ]
    chromium = shutil.which("chromium")
    if chromium is None:
        print("note: chromium is not installed; it is left out")
    else:
        found.append(
            Program(
                "chromium",
                lambda profile: [
                    chromium,
                    f"--app={URL}",
                    f"--user-data-dir={profile}",
                    "--window-size=1024,768",
                    *CHROMIUM_FLAGS,
                ],
            )
        )
    return found


@contextlib.contextmanager
def virtual_display():
    """An Xvfb of our own on a display number it picks itself. It must not
    reset when a program's last connection closes: the next program could
    connect during the reset and fail."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,),
        stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    try:
        if not number:
            raise BenchError("Xvfb did not start")
        yield f":{number}", xvfb.pid
    finally:
        xvfb.terminate()
        xvfb.wait()


def fresh_environment(home, display):
    """The same clean environment for every program: new home, caches and data."""
    runtime = home / "runtime"
    runtime.mkdir(mode=0o700)
    return {
        "PATH": "/usr/bin:/bin",
        "LANG": "C.UTF-8",
        "DISPLAY": display,
        "HOME": str(home),
        "XDG_RUNTIME_DIR": str(runtime),
        "XDG_CACHE_HOME": str(home / "cache"),
        "XDG_CONFIG_HOME": str(home / "config"),
        "XDG_DATA_HOME": str(home / "data"),
    }


def stop(process, keep_out):
    """Ends every process that the program started and reaps the driver's own:
    SIGTERM first, SIGKILL after a grace period."""
    started = time.monotonic()
    while tree := descendants(keep_out):
        waited = time.monotonic() - started
        if waited > 2 * STOP_GRACE_S:
            raise BenchError(f"processes {sorted(tree)} did not end")
        sig = signal.SIGKILL if waited > STOP_GRACE_S else signal.SIGTERM
        for pid, (parent, state) in tree.items():
            if state != ZOMBIE:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, sig)
            elif pid == process.pid:
                process.poll()
            elif parent == os.getpid():
                os.waitpid(pid, os.WNOHANG)
        time.sleep(0.05)


def await_beacon(server, process, timeout_s):
    """The beacon's arrival time, or None when the program ended or ran out of time first."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        arrived = server.wait_beacon(BEACON_POLL_S)
        if arrived is not None:
            return arrived
        if process.poll() is not None:
            return server.wait_beacon(0)
    return None


def run_once(program, server, display, keep_out, settle_s, timeout_s):
    with tempfile.TemporaryDirectory(prefix="tolvark-bench-") as scratch:
        home = Path(scratch)
        env = fresh_environment(home, display)
        log_path = home / "stderr.log"
        with open(log_path, "wb") as log:
            server.expect_beacon()
            started = time.monotonic_ns()
            process = subprocess.Popen(
                program.command(home / "profile"),
                env=env,
                stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL,
                stderr=log,
                start_new_session=True,
            )
        try:
            arrived = await_beacon(server, process, timeout_s)
            if arrived is None:
                status = process.poll()
                why = f"within {timeout_s} s" if status is None else f"before it ended ({status})"
                tail = log_path.read_bytes()[-2000:].decode(errors="replace")
                raise BenchError(
                    f"{program.name}: no load beacon {why}; its standard error ended with:\n{tail}"
                )
            time.sleep(settle_s)
            peak_kib = sum(peak_rss_kib(pid) for pid in descendants(keep_out))
        finally:
            stop(process, keep_out)
    return Sample((arrived - started) / 1e6, peak_kib / 1024)


def median_sample(samples):
    return Sample(
        statistics.median(s.load_ms for s in samples),
        statistics.median(s.peak_mib for s in samples),
    )


def report(medians, rounds):
    print(f"\nstart-up, medians of {rounds} interleaved runs each")
    print(f"  {'program':<14}{'exec to load':>14}{'peak RSS (tree)':>18}")
    for name, m in medians.items():
        print(f"  {name:<14}{m.load_ms:>11.1f} ms{m.peak_mib:>14.1f} MiB")
    a, b = medians["tolvark"], medians["bare webview"]
    print(
        f"  tolvark / bare webview: time {a.load_ms / b.load_ms:.3f} (aim <= 1.05),"
        f" peak RSS {a.peak_mib / b.peak_mib:.3f},"
        f" {a.peak_mib - b.peak_mib:+.1f} MiB (aim within 5 MiB)"
    )
    if "chromium" in medians:
        c = medians["chromium"]
        print(
            f"  tolvark / chromium:     time {a.load_ms / c.load_ms:.3f},"
            f" peak RSS {a.peak_mib / c.peak_mib:.3f}"
        )


@contextlib.contextmanager
def serving(port):
    try:
        server = BeaconServer(port)
    except OSError as error:
        raise BenchError(f"cannot listen on 127.0.0.1:{port}: {error}") from error
    with server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            yield server
        finally:
            server.shutdown()


def positive(text):
    value = int(text)
    if value < 1:
        raise argparse.ArgumentTypeError("must be at least 1")
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tolvark", required=True, help="the tolvark executable")
    parser.add_argument("--bare", required=True, help="the bare web-view executable")
    parser.add_argument("--rounds", type=positive, default=10, help="measured rounds (default 10)")
    parser.add_argument("--warmup", type=int, default=1, help="unmeasured rounds first (default 1)")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds after the beacon before memory is read (default 1)")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for a beacon (default 30)")
    args = parser.parse_args()

    become_subreaper()
    under_test = programs(args.tolvark, args.bare)
    samples = {p.name: [] for p in under_test}
    with serving(PORT) as server, virtual_display() as (display, xvfb):
        for index in range(args.warmup + args.rounds):
            measured = index >= args.warmup
            label = f"run {index - args.warmup + 1}" if measured else f"warm-up {index + 1}"
            for program in under_test:
                sample = run_once(program, server, display, {xvfb}, args.settle, args.timeout)
                if measured:
                    samples[program.name].append(sample)
                print(f"{label}: {program.name:<14}{sample.load_ms:8.1f} ms"
                      f"{sample.peak_mib:8.1f} MiB", flush=True)
    report({name: median_sample(s) for name, s in samples.items()}, args.rounds)


if __name__ == "__main__":
    try:
        main()
    except BenchError as error:
        sys.exit(f"startup_bench: {error}")
