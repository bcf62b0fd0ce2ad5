"""Big answers through the bridge of the real executable: the pixels of a
2048 x 2048 image, exact; several at once, each exact or refused with the
bound's error; and a close or SIGTERM while many are being written, which
ends the run with status 0."""

import hashlib
import json
import os
import shutil
import signal
import tempfile
import unittest

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest, png_rgb

PAGE = os.path.join(FIXTURES, "big_answers")
SIDE = 2048
REFUSAL = ("the answers in progress would take more than 268435456 bytes; "
           "wait for some to arrive before asking for more")


def picture():
    """A 2048 x 2048 RGB PNG file whose rows differ, and its pixels as RGBA."""
    base = bytes(range(256)) * (SIDE * 3 // 256 + 2)
    rgb = b"".join(base[y * 7 % 256: y * 7 % 256 + SIDE * 3] for y in range(SIDE))
    rgba = bytearray(SIDE * SIDE * 4)
    for channel in range(3):
        rgba[channel::4] = rgb[channel::3]
    rgba[3::4] = b"\xff" * (SIDE * SIDE)
    return png_rgb(SIDE, SIDE, rgb), bytes(rgba)


class BigAnswers(WindowTest):
    @classmethod
    def setUpClass(cls):
        cls.png, rgba = picture()
        cls.expected = {"ok": {"length": len(rgba), "sha256": hashlib.sha256(rgba).hexdigest()}}

    def serve(self, mode):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        site = os.path.join(root, "site")
        shutil.copytree(PAGE, site)
        image = os.path.join(root, "big.png")
        with open(image, "wb") as out:
            out.write(self.png)
        with open(os.path.join(site, "config.json"), "w") as out:
            json.dump({"mode": mode, "imagePath": image}, out)
        server = DevServer(site)
        server.__enter__()
        self.addCleanup(server.__exit__)
        app = App([TOLVARK])
        self.addCleanup(app.kill)
        return server, app

    def close(self, app):
        self.x11.request_close(self.x11.find("Tolvark"))
        self.assertEqual(app.wait(60), 0, app.stderr)
        self.assertEqual(app.stderr, "")

    def test_the_pixels_come_exact(self):
        server, app = self.serve("one")
        self.assertEqual(server.wait_report(120), {"answers": [self.expected]})
        self.close(app)

    def test_several_at_once_come_exact_or_are_refused_with_the_bound(self):
        server, app = self.serve("several")
        answers = server.wait_report(120)["answers"]
        self.assertEqual(len(answers), 8)
        for answer in answers:
            self.assertIn(answer, [self.expected, {"err": REFUSAL}])
        self.assertIn(self.expected, answers)
        self.assertIn({"err": REFUSAL}, answers)
        self.close(app)

    def end_while_answers_are_written(self, end):
        server, app = self.serve("many")
        self.assertEqual(server.wait_report(120), {"asked": 24})
        end(app)
        # A bound on a hang, not a speed.
        self.assertEqual(app.wait(60), 0, app.stderr)
        self.assertEqual(app.stderr, "")

    def test_a_close_while_answers_are_written_ends_the_run_with_zero(self):
        self.end_while_answers_are_written(
            lambda app: self.x11.request_close(self.x11.find("Tolvark")))

    def test_a_sigterm_while_answers_are_written_ends_the_run_with_zero(self):
        self.end_while_answers_are_written(lambda app: app.proc.send_signal(signal.SIGTERM))

if __name__ == "__main__":
    unittest.main()
