"""Host-to-page events through the real executable: who receives them, how
long what a page holds lasts, and a steady stream under the sanitizers."""

import os
import unittest

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest

EVENTS = os.path.join(FIXTURES, "events")
FOREIGN_PORT = 5174


def reports(server, kind):
    return [r for r in server.reports if r.get("kind") == kind]


def wait_reports(server, kind, count=1, timeout=60):
    server.wait_for(lambda s: len(reports(s, kind)) >= count, timeout)
    return reports(server, kind)


class EventsTest(WindowTest):
    def close_and_check_exit(self, app):
        """Ends the run as a user does: the host must have stayed up and must
        end cleanly."""
        if app.proc.poll() is not None:
            app.wait()
            self.fail("the host ended with status %d; stderr:\n%s" % (app.proc.returncode, app.stderr))
        self.x11.request_close(self.x11.find("Tolvark"))
        self.assertEqual(app.wait(), 0, app.stderr)
        self.assertEqual(app.stderr, "")


class ForeignPage(EventsTest):
    def test_a_foreign_page_in_the_main_window_receives_no_event(self):
        with DevServer(os.path.join(EVENTS, "foreign_app")) as main, \
                DevServer(os.path.join(EVENTS, "foreign"), port=FOREIGN_PORT) as foreign:
            app = App([TOLVARK])
            try:
                frame = wait_reports(main, "frame")
                seen = wait_reports(foreign, "foreign", timeout=30)
                back = wait_reports(main, "back", timeout=30)
                # The application's frame listened and emitted in the window...
                self.assertEqual(frame, [{"kind": "frame", "listen": "ok", "emit": {"ok": None},
                                          "emitTo": {"ok": None}}])
                # ...whose page, of another address, got none of it and may
                # not listen.
                self.assertEqual(seen, [{"kind": "foreign", "got": [], "listen": {
                    "err": "Command plugin:event|listen not allowed by ACL"}}])
                # Back on the application's page, events arrive again, once.
                self.assertEqual(back, [{"kind": "back", "got": ["back"]}])
                self.close_and_check_exit(app)
            finally:
                app.kill()


class Reloads(EventsTest):
    def test_listeners_and_resources_end_with_their_page(self):
        with DevServer(os.path.join(EVENTS, "reload")) as server:
            app = App([TOLVARK])
            try:
                loads = wait_reports(server, "load", 11, timeout=120)
                self.assertEqual([load["loads"] for load in loads], list(range(1, 12)))
                for load in loads:
                    with self.subTest(load=load["loads"]):
                        self.assertEqual(load["errors"], [])
                        self.assertEqual(load["pings"], [load["loads"]])
                        if load["loads"] > 1:
                            self.assertEqual(load["stale"], {
                                "err": "no open resource has the id %d" % load["previousRid"]})
                self.close_and_check_exit(app)
            finally:
                app.kill()


class SteadyEvents(EventsTest):
    def test_a_page_that_listens_and_emits_for_twenty_seconds_keeps_the_host_clean(self):
        with DevServer(os.path.join(EVENTS, "steady")) as server:
            app = App([TOLVARK])
            try:
                started = wait_reports(server, "started")
                done = wait_reports(server, "done")
                self.close_and_check_exit(app)
            finally:
                app.kill()
        self.assertTrue(started, "no event came")
        self.assertEqual(len(done), 1, "the page did not finish")
        # Every tick came, once and in order (how fast: bench/bridge/).
        self.assertEqual(done[0]["emitted"], 100)
        self.assertEqual(done[0]["received"], list(range(100)))


if __name__ == "__main__":
    unittest.main()
