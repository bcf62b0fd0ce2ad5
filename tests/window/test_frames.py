"""Frames of the application's page in the real executable: a child frame
attacked by its parent before its document element exists learns nothing that
lets a page read a body, Blob bodies leave the host up, and what a removed
frame held ends with it."""

import os
import shutil
import tempfile
import unittest

from harness import FIXTURES, TOLVARK, X11, App, DevServer, WindowTest

FRAMES = os.path.join(FIXTURES, "frames")
NOT_FROM_THE_BRIDGE = {"status": 400, "text": "the call was not sent by the host's bridge script"}
# A comment this long before the child's first element, sent in two parts a
# second apart, keeps the child committed with no document element for long
# enough to be caught.
GAP_COMMENT_BYTES = 1024 * 1024
GAP_SECONDS = 1.0


def frames_site(folder):
    """The fixture, with the child page behind its long comment."""
    shutil.copy(os.path.join(FRAMES, "index.html"), folder)
    with open(os.path.join(FRAMES, "child_body.html")) as body:
        child = "<!--" + "x" * GAP_COMMENT_BYTES + "-->\n" + body.read()
    with open(os.path.join(folder, "child.html"), "w") as out:
        out.write(child)


class ChildFrames(WindowTest):
    @classmethod
    def setUpClass(cls):
        site = tempfile.TemporaryDirectory(prefix="tolvark-frames-")
        frames_site(site.name)
        with DevServer(site.name, stalls={"/child.html": GAP_SECONDS}) as server:
            app = App([TOLVARK])
            try:
                cls.report = server.wait_report(120)
                cls.alive = app.proc.poll() is None
                x11 = X11()
                x11.request_close(x11.find("Tolvark"))
                cls.status = app.wait()
                cls.stderr = app.stderr
                x11.d.close()
            finally:
                app.kill()
                site.cleanup()

    def test_the_parent_caught_the_child_between_commit_and_document_element(self):
        self.assertTrue(self.report["gap"], "the attack came too late to test anything")
        self.assertTrue(self.report["child"]["tampered"], "the child's built-ins were not replaced")

    def test_the_tampered_child_still_calls_and_the_parent_saw_no_mark(self):
        child = self.report["child"]
        self.assertEqual(child["name"], {"ok": "Tolvark"})
        self.assertEqual(child["errors"], [])
        seen = self.report["seen"]
        # The hooks were handed the child's calls, as strings...
        self.assertTrue(any("tolvark:call" in entry and "plugin:app|name" in entry for entry in seen),
                        seen[:20])
        # ...but never the transport: no request, no mark, no header.
        for entry in seen:
            self.assertNotIn("tolvark-ipc:", entry)
            self.assertNotIn("Tolvark-Bridge-Mark", entry)
            self.assertNotRegex(entry, "[0-9a-f]{64}")

    def test_blob_bodies_from_the_apps_origin_are_refused_and_the_host_stays_up(self):
        self.assertEqual(self.report["ownBlobs"], [NOT_FROM_THE_BRIDGE] * 3)
        self.assertEqual(self.report["workerBlob"], NOT_FROM_THE_BRIDGE)
        self.assertEqual(self.report["afterBlobs"], {"ok": "Tolvark"})
        self.assertTrue(self.alive, "the host ended")

    def test_an_event_reaches_the_listening_child_frame(self):
        self.assertEqual(self.report["childNews"], {"kind": "news", "got": "for the child"})

    def test_a_removed_childs_image_ends_with_it(self):
        rid = self.report["child"]["rid"]
        self.assertEqual(self.report["childImageBefore"], {"ok": {"width": 1, "height": 1}})
        self.assertEqual(self.report["childImageAfter"],
                         {"err": "no open image has the resource id %d" % rid})
        self.assertEqual(self.report["ownListen"], {"ok": "ok"})

    def test_the_host_ends_cleanly(self):
        self.assertEqual(self.status, 0)
        self.assertEqual(self.stderr, "")


if __name__ == "__main__":
    unittest.main()
