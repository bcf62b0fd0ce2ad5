"""The script bridge of the real executable: the page's calls, as the page
sees their outcomes, from the main window's page and from a foreign frame."""

import os
import unittest

from harness import FIXTURES, PROBE, TOLVARK, X11, App, DevServer, WindowTest

BRIDGE = os.path.join(FIXTURES, "bridge")
FOREIGN_PORT = 5174


class PageCalls(WindowTest):
    @classmethod
    def setUpClass(cls):
        # One run of the page gives every outcome; the tests read them. The
        # run then ends as a user ends it, so that the sanitizer tree sees
        # the host's exit after all those calls.
        x11 = X11()
        with DevServer(BRIDGE) as main, DevServer(BRIDGE, port=FOREIGN_PORT) as foreign:
            app = App([TOLVARK])
            try:
                cls.main = main.wait_report(60)
                cls.foreign = foreign.wait_report(30)
                cls.alive = app.proc.poll() is None
                x11.request_close(x11.find("Tolvark"))
                cls.status = app.wait()
                cls.stderr = app.stderr
            finally:
                app.kill()
                x11.d.close()

    def test_granted_commands_answer(self):
        self.assertEqual(self.main["version"], {"ok": "0.0.1"})
        self.assertEqual(self.main["name"], {"ok": "Tolvark"})
        self.assertEqual(self.main["basename"], {"ok": "b.txt"})

    def test_refusals_carry_the_exact_texts(self):
        cases = {
            "setTitle": "Command plugin:window|set_title not allowed by ACL",
            "trayNew": "plugin tray not found",
            "appCommand": "Command x not found",
            # A granted command whose arguments are missing.
            "imageNew": "missing argument `rgba`",
        }
        for key, text in cases.items():
            self.assertEqual(self.main[key], {"err": text}, key)

    def test_the_channel_fetch_is_served_without_a_grant(self):
        self.assertEqual(self.main["channel"], {"err": "channel 1 not found"})

    def test_bad_arguments_and_unknown_resources_are_errors(self):
        self.assertEqual(self.main["badArgs"], {"err": "invalid argument `path`: expected a string"})
        self.assertEqual(self.main["closeUnknown"], {"err": "no open resource has the id 99"})

    def test_the_internal_object_is_not_enumerable(self):
        self.assertTrue(self.main["internalsHidden"])

    def test_malformed_requests_get_an_error_and_the_host_keeps_serving(self):
        cases = {
            "rawGet": "a call must be a POST request, not GET",
            "rawArray": "the call's arguments are not a JSON object",
            "rawBroken": "the call's arguments are not valid JSON",
            "rawDeep": "the call's arguments nest deeper than 128 levels",
            "rawLongName": "the command name is longer than 256 bytes",
            "rawNoName": "the call names no command",
        }
        for key, text in cases.items():
            self.assertEqual(self.main[key], {"status": 400, "text": text}, key)
        self.assertEqual(self.main["afterMalformed"], {"ok": "Tolvark"})
        self.assertTrue(self.alive, "the host ended")

    def test_the_host_ends_cleanly_after_the_calls(self):
        self.assertEqual(self.status, 0)
        self.assertEqual(self.stderr, "")

    def test_events_round_trip_in_the_page(self):
        events = self.main["events"]
        self.assertEqual(events["firstGot"], "one")
        self.assertEqual(events["pingsBeforeUnlisten"], [{"n": 1}])
        # emit_to reaches the target's listeners only; unlisten stops delivery.
        self.assertEqual(events["secondGot"], "to main")
        self.assertEqual(events["pingsAtEnd"], [{"n": 1}])

    def test_a_foreign_frame_inside_the_page_is_refused(self):
        self.assertEqual(self.foreign["version"],
                         {"err": "Command plugin:app|version not allowed by ACL"})
        self.assertEqual(self.foreign["appCommand"], {"err": "Command x not allowed by ACL"})
        self.assertEqual(self.foreign["channel"],
                         {"err": "channel data is served to the application's own pages only"})


class PluginRegistration(WindowTest):
    def test_a_plugin_name_taken_twice_fails_the_run_before_its_loop(self):
        with DevServer(BRIDGE) as server:
            app = App([PROBE, "duplicate-plugin"])
            status = app.wait()
        self.assertEqual(status, 101)
        self.assertIn("thread 'main' failed at src/lib.cpp:", app.stderr)
        self.assertIn("an error occurred while running the application: "
                      'PluginInitialization("plugin window is already registered")', app.stderr)
        self.assertEqual(server.requests, [], "no window may open")


if __name__ == "__main__":
    unittest.main()
