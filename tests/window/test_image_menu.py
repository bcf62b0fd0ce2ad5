"""The image and menu plugins through the page of the real executable: the
page builds images and a menu bar, the test uses the bar with the pointer and
the keyboard, and the page hears the menu events."""

import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from Xlib import X

from harness import FIXTURES, ICONS, TOLVARK, App, DevServer, WindowTest, decode_rgba_png, png_rgb

PAGE = os.path.join(FIXTURES, "image_menu")


def kind(name):
    return lambda server: [r for r in server.reports if r.get("kind") == name]


def menu_events(server):
    return [r for r in server.reports if r.get("kind") == "menu-event"]


class ImageAndMenuPage(WindowTest):
    def setUp(self):
        super().setUp()
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        site = os.path.join(root, "site")
        shutil.copytree(PAGE, site)
        with open(os.path.join(site, "dot.png"), "wb") as out:
            out.write(png_rgb(3, 2, bytes(range(18))))
        self.icon = os.path.abspath(os.path.join(ICONS, "32x32.png"))
        with open(os.path.join(site, "config.json"), "w") as out:
            json.dump({"iconPath": self.icon}, out)
        # The engine's cache is shared by every run on this machine.
        self.cache = os.path.join(root, "cache")
        self.server = DevServer(site)
        self.server.__enter__()
        self.addCleanup(self.server.__exit__)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    def popups(self):
        """The mapped override-redirect windows: GTK's menus, among others."""
        found = set()
        for w in self.x11.root.query_tree().children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state == X.IsViewable and attrs.override_redirect:
                    found.add(w.id)
            except Exception:  # windows come and go
                continue
        return found

    def geometry(self, window_id):
        try:
            return self.x11.d.create_resource_object("window", window_id).get_geometry()
        except Exception:  # gone while we looked
            return None

    def open_menu(self, *action, timeout=10):
        """Runs the xdotool action; the geometry of the menu it opened."""
        before = self.popups()
        self.xdotool(*action)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            # GTK also maps tiny helper windows off screen; a menu is on it.
            menus = [g for g in map(self.geometry, self.popups() - before)
                     if g is not None and g.x >= 0 and g.y >= 0 and g.width > 20]
            if menus:
                time.sleep(0.2)  # let the menu take the keyboard
                return menus[0]
            time.sleep(0.05)
        raise AssertionError("no menu opened")

    def choose_first_entry(self):
        """Chooses the open menu's first entry; waits until the menu closed."""
        before = self.popups()
        self.xdotool("key", "Down", "Return")
        deadline = time.monotonic() + 10
        while self.popups() >= before and time.monotonic() < deadline:
            time.sleep(0.05)

    def next_menu_event(self, count):
        got = self.server.wait_for(lambda s: len(menu_events(s)) >= count)
        self.assertTrue(got, f"the page heard {len(menu_events(self.server))} menu events, not {count}")
        return menu_events(self.server)[count - 1]

    def test_images_menus_and_menu_events(self):
        app = App([TOLVARK], {"XDG_CACHE_HOME": self.cache})
        self.addCleanup(app.kill)
        window = self.x11.find("Tolvark")
        self.assertIsNotNone(window, "no window titled Tolvark")
        ready = self.server.wait_for(kind("ready"), 60)
        self.assertTrue(ready, f"the page did not finish; reports: {self.server.reports}")
        images, menus = ready[0]["images"], ready[0]["menus"]

        # Images.
        self.assertTrue(images["madeIsNumber"])
        self.assertEqual(images["size"], {"ok": {"width": 2, "height": 1}})
        self.assertEqual(images["rgba"], {"ok": [255, 0, 0, 255, 0, 255, 0, 128]})
        self.assertEqual(images["shortRgba"], {
            "err": "3 bytes of RGBA data do not make a 1 x 1 image, which needs 4 bytes"})
        self.assertEqual(images["pngSize"], {"ok": {"width": 3, "height": 2}})
        self.assertTrue(images["truncated"]["err"].startswith("malformed PNG: "), images["truncated"])
        width, height, rgba = decode_rgba_png(self.icon)
        self.assertEqual(images["pathSize"], {"ok": {"width": width, "height": height}})
        self.assertEqual(images["pathRgba"], {"ok": list(rgba)})
        self.assertEqual(images["firstClose"], {"ok": None})
        self.assertTrue(images["secondClose"]["err"].startswith("no open resource has the id "))
        self.assertTrue(images["sizeAfterClose"]["err"].startswith("no open image has the resource id "))

        # The menu bar took its room from the web view.
        self.assertEqual(menus["setAsWindowMenu"], {"ok": None})
        bar_height = menus["heightBefore"] - menus["heightAfter"]
        self.assertGreater(bar_height, 10, menus)
        self.assertLess(bar_height, 80, menus)
        self.assertEqual([(i["id"], i["kind"]) for i in menus["barItems"]["ok"]],
                         [("file", "submenu"), ("edit", "submenu")])
        self.assertEqual(menus["fileText"], {"ok": "File"})
        self.assertEqual(menus["setText"], {"ok": None})
        self.assertEqual(menus["editText"], {"ok": "Editing"})
        self.assertEqual(menus["goneEnabled"], {"ok": False})
        self.assertEqual(menus["wrapChecked"], {"ok": True})
        self.assertEqual(menus["rebound"], {"ok": None})
        self.assertEqual(menus["removedAt"]["ok"]["id"], "gone")
        self.assertEqual([(i["id"], i["kind"]) for i in menus["fileItems"]["ok"]],
                         [("hello", "item"), ("wrap", "check"), ("menu-item-1", "predefined")])
        self.assertEqual(menus["removePastEnd"], {"err": "`file` has no entry at position 3; it has 3"})
        self.assertEqual(menus["checkOfItem"], {"err": "the menu item `hello` has no check mark"})

        # A click on "File" opens it; the keyboard chooses its first entry.
        where = self.x11.root.translate_coords(window, 0, 0)
        pointer = (where.x + 15, where.y + bar_height // 2)
        dropdown = self.open_menu("mousemove", *pointer, "click", 1)
        self.assertGreaterEqual(dropdown.y, where.y + bar_height - 2, "below the bar")
        self.assertLessEqual(abs(dropdown.x - where.x), 15)
        # The page answers "hello" with a menu at the pointer.
        popup = self.open_menu("key", "Down", "Return")
        hello = self.next_menu_event(1)
        self.assertEqual(hello, {"kind": "menu-event", "id": "hello", "popup": {"ok": None}})
        self.assertLessEqual(abs(popup.x - pointer[0]) + abs(popup.y - pointer[1]), 8,
                             (popup.x, popup.y, pointer))
        self.choose_first_entry()
        self.assertEqual(self.next_menu_event(2)["id"], "pop-item")

        # The check entry's accelerator, changed while the bar was shown, flips
        # its mark; the one it had before does nothing.
        self.xdotool("mousemove", where.x + 300, where.y + 300)
        self.xdotool("key", "ctrl+shift+j")
        wrap = self.next_menu_event(3)
        self.assertEqual(wrap["id"], "wrap")
        self.assertEqual(wrap["wrapChecked"], {"ok": False})
        self.xdotool("key", "ctrl+shift+k")
        time.sleep(1)
        self.assertEqual(len(menu_events(self.server)), 3, menu_events(self.server))

        self.x11.request_close(window)
        self.assertEqual(app.wait(), 0)
        self.assertEqual(app.stderr, "")


if __name__ == "__main__":
    unittest.main()
