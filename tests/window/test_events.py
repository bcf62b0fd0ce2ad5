"""Host-to-page events through the real executable: who receives them, how
long what a page holds lasts, and a steady stream under the sanitizers."""

import os
import unittest

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest

EVENTS = os.path.join(FIXTURES, "events")


def of_kind(name):
    return lambda server: [r for r in server.reports if r.get("kind") == name]


class SteadyEvents(WindowTest):
    def test_a_page_that_listens_and_emits_for_twenty_seconds_keeps_the_host_clean(self):
        with DevServer(os.path.join(EVENTS, "steady")) as server:
            app = App([TOLVARK])
            try:
                self.assertTrue(server.wait_for(of_kind("started"), 60), "no event came")
                done = server.wait_for(of_kind("done"), 60)
                if app.proc.poll() is not None:
                    app.wait()
                    self.fail("the host ended; stderr:\n" + app.stderr)
                self.assertTrue(done, "the page did not finish")
                self.assertGreater(done[0]["emitted"], 100)
                self.assertEqual(done[0]["received"], done[0]["emitted"])
                self.x11.request_close(self.x11.find("Tolvark"))
                self.assertEqual(app.wait(), 0, app.stderr)
                self.assertEqual(app.stderr, "")
            finally:
                app.kill()


if __name__ == "__main__":
    unittest.main()
