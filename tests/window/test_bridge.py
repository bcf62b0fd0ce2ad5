"""The script bridge of the real executable: the page's calls, as the page
sees their outcomes, from the main window's page and from a foreign frame."""

import os
import unittest

from harness import FIXTURES, PROBE, TOLVARK, X11, App, DevServer, WindowTest

BRIDGE = os.path.join(FIXTURES, "bridge")
HOSTILE_BODIES = os.path.join(FIXTURES, "hostile_bodies")
FOREIGN_PORT = 5174
NOT_FROM_THE_BRIDGE = {"status": 400, "text": "the call was not sent by the host's bridge script"}
# What the engine answers a stream body on this scheme: it sends nothing.
STREAM_NOT_SENT = {"err": "NotSupportedError: ReadableStream uploading is not supported"}


def run_page_and_frame(cls, fixtures, report_timeout):
    """Runs the host on a page that embeds a foreign frame from the same
    fixtures; keeps both reports, whether the host stayed up, and how it ended
    once closed as a user closes it."""
    x11 = X11()
    with DevServer(fixtures) as main, DevServer(fixtures, port=FOREIGN_PORT) as foreign:
        app = App([TOLVARK])
        try:
            cls.main = main.wait_report(report_timeout)
            cls.foreign = foreign.wait_report(30)
            cls.alive = app.proc.poll() is None
            x11.request_close(x11.find("Tolvark"))
            cls.status = app.wait()
            cls.stderr = app.stderr
        finally:
            app.kill()
            x11.d.close()


class PageCalls(WindowTest):
    @classmethod
    def setUpClass(cls):
        # One run of the page gives every outcome; the tests read them. The
        # run then ends as a user ends it, so that the sanitizer tree sees
        # the host's exit after all those calls.
        run_page_and_frame(cls, BRIDGE, 60)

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
            "array": "the call's arguments are not a JSON object",
            "noJsonText": "the call's arguments are not valid JSON",
            "deep": "the call's arguments nest deeper than 128 levels",
            "longName": "the command name is longer than 256 bytes",
            "noName": "the call names no command",
        }
        for key, text in cases.items():
            self.assertEqual(self.main[key], {"err": text}, key)
        self.assertEqual(self.main["rawGet"],
                         {"status": 400, "text": "a call must be a POST request, not GET"})
        self.assertEqual(self.main["rawString"], NOT_FROM_THE_BRIDGE)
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


class HostileBodies(WindowTest):
    @classmethod
    def setUpClass(cls):
        run_page_and_frame(cls, HOSTILE_BODIES, 120)

    def test_own_calls_are_answered_while_a_foreign_frame_posts_big_bodies(self):
        # That the host reads none of the refused bodies is pinned in
        # tests/unit/call_scheme_test.cpp, without a clock.
        alone, loaded = self.main["alone"], self.main["loaded"]
        self.assertEqual((alone["wrong"], loaded["wrong"]), (0, 0))

    def test_a_foreign_frame_is_refused_whatever_its_body(self):
        refused = {"status": 400, "text": "Command plugin:app|name not allowed by ACL"}
        # The refusal of the gate, not of a check of the body: none was read.
        self.assertEqual(self.foreign["big"], [refused] * 3)
        self.assertEqual(self.foreign["parsed"], [refused] * 3)
        self.assertEqual(self.foreign["bigThroughBridge"], {"err": refused["text"]})
        for key in ("blob", "typedBlob", "formData", "arrayBuffer"):
            self.assertEqual(self.foreign[key], refused, key)
        self.assertIn(self.foreign["stream"], [refused, STREAM_NOT_SENT])

    def test_the_apps_own_page_gets_an_error_for_a_body_not_sent_by_the_bridge(self):
        own = dict(self.main["own"])
        self.assertIn(own.pop("stream"), [NOT_FROM_THE_BRIDGE, STREAM_NOT_SENT])
        self.assertEqual(own, {key: NOT_FROM_THE_BRIDGE for key in (
            "string", "blob", "typedBlob", "forgedBlob", "formData", "arrayBuffer")})
        self.assertEqual(self.main["after"], "Tolvark")

    def test_the_page_cannot_make_the_bridge_send_another_body_or_see_its_mark(self):
        self.assertEqual(self.main["tampered"], {"answer": "Tolvark", "seen": []})

    def test_the_host_stays_up_and_ends_cleanly(self):
        self.assertTrue(self.alive, "the host ended")
        self.assertEqual(self.status, 0)
        self.assertEqual(self.stderr, "")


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
