#!/usr/bin/python3
"""Starts the executable on its own Xvfb display and checks that its window
"Tolvark" carries the 32-pixel application icon, pixel for pixel.

Usage: window_icon_test.py <tolvark executable> <icons/32x32.png>
"""

import os
import struct
import subprocess
import sys
import time
import zlib

from Xlib import Xatom, display, error

TIMEOUT_SECONDS = 30


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba_png(path):
    """(width, height, RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    data = open(path, "rb").read()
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


def icons_of(window, atom):
    """The window's icons from its icon property: {(width, height): [ARGB, ...]}."""
    prop = window.get_full_property(atom, Xatom.CARDINAL)
    values = list(prop.value) if prop else []
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2 : 2 + width * height]
        values = values[2 + width * height :]
    return icons


def titled_icons(conn, title, atom):
    """The icons of the top-level window with this title; {} while there is none."""
    for window in conn.screen().root.query_tree().children:
        try:
            if window.get_wm_name() == title:
                return icons_of(window, atom)
        except error.BadWindow:
            pass  # destroyed since the query
    return {}


def main():
    executable, png_path = sys.argv[1], sys.argv[2]
    width, height, rgba = decode_rgba_png(png_path)
    expected = [
        rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
        for i in range(0, len(rgba), 4)
    ]

    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write_end],
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        screen = ":" + numbers.readline().strip()
    app = None
    try:
        app = subprocess.Popen([executable], env=dict(os.environ, DISPLAY=screen))
        conn = display.Display(screen)
        icon_atom = conn.intern_atom("_NET_WM_ICON")
        deadline = time.monotonic() + TIMEOUT_SECONDS
        icons = {}
        while not icons and time.monotonic() < deadline:
            assert app.poll() is None, f"the executable ended with status {app.returncode}"
            icons = titled_icons(conn, "Tolvark", icon_atom)
            time.sleep(0.2)
        assert icons, "no window titled Tolvark with an icon appeared"
        assert list(icons) == [(width, height)], f"icon sizes {list(icons)}"
        differing = sum(a != b for a, b in zip(icons[(width, height)], expected))
        assert differing == 0, f"{differing} icon pixels differ from {png_path}"
    finally:
        if app is not None:
            app.kill()
            app.wait()
        xvfb.terminate()
        xvfb.wait()
    print("window icon matches", png_path)


if __name__ == "__main__":
    main()
