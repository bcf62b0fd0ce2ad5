"""The window and webview plugins and the drag-region script, through the
page of the real executable."""

import os
import subprocess
import tempfile
import time
import unittest

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest
from window_manager import WindowManager

PAGE = os.path.join(FIXTURES, "window_plugin")
DRAG_REFUSED = "Command plugin:window|start_dragging not allowed by ACL"


def kind(name):
    return lambda server: [r for r in server.reports if r["kind"] == name]


class WindowPluginPage(WindowTest):
    def setUp(self):
        super().setUp()
        self.wm = WindowManager()
        self.wm.__enter__()
        self.addCleanup(self.wm.__exit__)

    def start(self, env=None):
        server = DevServer(PAGE)
        server.__enter__()
        self.addCleanup(server.__exit__)
        app = App([TOLVARK], env)
        self.addCleanup(app.kill)
        window = self.x11.find("Tolvark")
        self.assertIsNotNone(window, "no window titled Tolvark")
        initial = server.wait_for(kind("initial"))
        self.assertTrue(initial, "the page sent no first report")
        return server, app, window, initial[0]

    def origin(self, window):
        """The window's client area on the screen."""
        where = self.x11.root.translate_coords(window, 0, 0)
        return where.x, where.y

    def point_in(self, window, rect, scale):
        x, y = self.origin(window)
        return (int(x + (rect["x"] + rect["width"] / 2) * scale),
                int(y + (rect["y"] + rect["height"] / 2) * scale))

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    def move_to(self, point):
        """Moves the pointer and waits until the server has it there."""
        self.xdotool("mousemove", *point)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            pointer = self.x11.root.query_pointer()
            if (pointer.root_x, pointer.root_y) == point:
                return
            time.sleep(0.02)
        raise AssertionError(f"the pointer did not reach {point}")

    def double_click(self, point):
        self.move_to(point)
        self.xdotool("click", "--repeat", 2, "--delay", 80, 1)

    def close(self, app, window):
        self.x11.request_close(window)
        self.assertEqual(app.wait(), 0)

    def test_the_page_reads_window_and_webview_state(self):
        _, app, window, first = self.start()
        scale = first["scaleFactor"]["ok"]
        size = {"width": 1024 * scale, "height": 768 * scale}
        self.assertEqual(first["title"], {"ok": "Tolvark"})
        self.assertEqual(first["titleOfMain"], {"ok": "Tolvark"})
        self.assertEqual(first["titleOfUnknown"], {"error": 'window "nope" not found'})
        self.assertEqual(first["innerSize"], {"ok": size})
        self.assertEqual(first["isResizable"], {"ok": True})
        self.assertEqual(first["isMaximized"], {"ok": False})
        self.assertEqual(first["theme"], {"ok": "light"})
        self.assertEqual(first["allWindows"], {"ok": ["main"]})
        self.assertEqual(first["startDragging"], {"error": DRAG_REFUSED})
        self.assertEqual(first["setTitle"],
                         {"error": "Command plugin:window|set_title not allowed by ACL"})
        self.assertEqual(first["webviewSize"], {"ok": size})
        self.assertEqual(first["webviewPosition"], {"ok": {"x": 0, "y": 0}})
        self.assertEqual(first["allWebviews"], {"ok": [{"label": "main", "windowLabel": "main"}]})
        self.close(app, window)

    def test_the_inspector_opens_and_closes_in_the_window(self):
        server, app, window, first = self.start()
        button = self.point_in(window, first["devtools"], first["scaleFactor"]["ok"])
        heights = []
        for opened in (1, 2):
            self.move_to(button)
            self.xdotool("click", 1)
            reports = server.wait_for(
                lambda s: len(kind("devtools")(s)) == opened and kind("devtools")(s), 10)
            self.assertTrue(reports, f"no answer to the inspector toggle: {server.reports}")
            self.assertEqual(reports[-1]["toggled"], {"ok": None})
            heights.append(reports[-1]["viewportHeight"])
        self.assertLess(heights[0], 768)
        self.assertEqual(heights[1], 768)
        self.close(app, window)

    def test_a_drag_region_maximises_on_double_click_and_does_not_move(self):
        server, app, window, first = self.start()
        scale = first["scaleFactor"]["ok"]
        size = {"width": 1024 * scale, "height": 768 * scale}

        # A press on the drag region asks to move the window; the grant
        # refuses it, so the window stays where it is.
        before = self.origin(window)
        x, y = self.point_in(window, first["bar"], scale)
        self.move_to((x, y))
        self.xdotool("mousedown", 1)
        self.move_to((x + 150, y + 150))
        self.xdotool("mouseup", 1)
        rejections = server.wait_for(kind("rejection"), timeout=10)
        self.assertEqual([r["reason"] for r in rejections], [DRAG_REFUSED])
        self.assertEqual(self.origin(window), before)

        # A double click on it maximises the window.
        self.double_click((x, y))
        maximised = server.wait_for(
            lambda s: [r for r in kind("resize")(s) if r["isMaximized"] == {"ok": True}], 10)
        self.assertTrue(maximised, f"not maximised; reports: {server.reports}")
        big = maximised[-1]["innerSize"]["ok"]
        self.assertGreater(big["width"], size["width"])
        self.assertGreater(big["height"], size["height"])
        self.assertEqual(self.x11.size(window), (big["width"], big["height"]))

        # A double click on a button inside the region is the button's own.
        count = len(server.reports)
        self.double_click(self.point_in(window, maximised[-1]["button"], scale))
        time.sleep(1)
        self.assertEqual([r for r in server.reports[count:] if r["kind"] == "resize"], [])
        self.assertEqual(self.x11.size(window), (big["width"], big["height"]))

        # A second double click on the region restores the window.
        self.double_click(self.point_in(window, maximised[-1]["bar"], scale))
        restored = server.wait_for(
            lambda s: [r for r in s.reports[count:] if r.get("isMaximized") == {"ok": False}], 10)
        self.assertTrue(restored, f"not restored; reports: {server.reports}")
        self.assertEqual(self.x11.size(window), (size["width"], size["height"]))
        self.close(app, window)

    def test_the_theme_follows_the_gtk_settings(self):
        with tempfile.TemporaryDirectory() as config:
            os.makedirs(os.path.join(config, "gtk-3.0"))
            with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w") as f:
                f.write("[Settings]\ngtk-application-prefer-dark-theme=true\n")
            _, app, window, first = self.start({"XDG_CONFIG_HOME": config})
            self.assertEqual(first["theme"], {"ok": "dark"})
            self.close(app, window)


if __name__ == "__main__":
    unittest.main()
