"""What a hostile page makes the host hold, through the page of the real
executable: submenus nested past the bound from the bottom and from the top,
and big images held as menu icons after their ids are closed. The host
refuses with clear errors, lets everything go and ends cleanly."""

import json
import os
import shutil
import tempfile
import unittest

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest, png_rgb

PAGE = os.path.join(FIXTURES, "held_menus")
PIXELS_FULL = ("images would hold more than 268435456 bytes of pixels; close some, and take "
               "them out of the menus that show them, first")


def nested_too_deep(item, target, top):
    return (f"menus nest at most 16 levels deep: with `{item}` in `{target}`, `{top}` would be "
            "17 levels deep")


class HeldMenusPage(WindowTest):
    def run_part(self, part):
        site = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, site)
        shutil.copytree(PAGE, site, dirs_exist_ok=True)
        with open(os.path.join(site, "config.json"), "w") as out:
            json.dump({"part": part}, out)
        with open(os.path.join(site, "big.png"), "wb") as out:
            out.write(png_rgb(2048, 2048, bytes(2048 * 2048 * 3)))
        with open(os.path.join(site, "wide.png"), "wb") as out:
            out.write(png_rgb(4096, 1024, bytes(4096 * 1024 * 3)))
        server = DevServer(site)
        server.__enter__()
        self.addCleanup(server.__exit__)
        app = App([TOLVARK])
        self.addCleanup(app.kill)
        window = self.x11.find("Tolvark")
        self.assertIsNotNone(window, "no window titled Tolvark")
        report = server.wait_report(120)
        self.assertNotIn("failed", report)
        self.x11.request_close(window)
        self.assertEqual(app.wait(), 0)
        self.assertEqual(app.stderr, "")
        return report

    def test_a_chain_past_the_bound_is_refused_both_ways_and_let_go(self):
        report = self.run_part("nesting")
        self.assertEqual(report["bottomUp"], {
            "built": 16, "refused": nested_too_deep("up16", "up17", "up17")})
        self.assertEqual(report["topDown"], {
            "built": 16, "refused": nested_too_deep("down17", "down16", "top")})
        self.assertEqual(report["shown"], {"ok": None})
        self.assertEqual(report["replaced"], {"ok": None})
        self.assertEqual(report["answered"], {"ok": "Tolvark"})

    def test_pixels_count_while_menu_icons_hold_them(self):
        report = self.run_part("pixels")
        self.assertEqual(report["wide"], {
            "err": "a 4096 x 1024 image is over the limit of 2048 x 2048 pixels"})
        self.assertEqual(report["shown"], {"ok": None})
        self.assertEqual(report["held"], 16, report)
        self.assertEqual(report["refused"], PIXELS_FULL)
        self.assertEqual(report["smallWhenFull"], {"err": PIXELS_FULL})
        self.assertEqual(report["replaced"], {"ok": None})
        self.assertEqual(report["again"], {"ok": "number"})


if __name__ == "__main__":
    unittest.main()
