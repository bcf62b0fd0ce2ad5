"""Start-up and end of the real executable."""

import os
import signal
import subprocess
import unittest

from Xlib import Xutil

from harness import FIXTURES, ICONS, PROBE, TOLVARK, App, DevServer, WindowTest, decode_rgba_png

BASIC = os.path.join(FIXTURES, "basic")
RUN_FAILED = "an error occurred while running the application: "
CONTEXT_FAILED = "the generated context failed with a fatal error during its creation"


class MainWindow(WindowTest):
    def test_opens_on_the_dev_server_and_closes_with_status_0(self):
        with DevServer(BASIC) as server:
            app = App([TOLVARK])
            try:
                window = self.x11.find("Tolvark")
                self.assertIsNotNone(window, "no window titled Tolvark")
                self.assertTrue(server.wait_for(lambda s: "/" in s.requests), server.requests)
                # The global API object exists before the page's first script.
                self.assertEqual(server.wait_report(), {"globalApi": "object"})

                self.assertEqual(self.x11.size(window), (1024, 768))
                # The minimum size is a hint the window manager enforces.
                hints = self.x11.normal_hints(window)
                self.assertTrue(hints.flags & Xutil.PMinSize)
                self.assertEqual((hints.min_width, hints.min_height), (400, 400))

                self.x11.request_close(window)
                self.assertEqual(app.wait(), 0)
                self.assertEqual(app.stderr, "")
            finally:
                app.kill()

    def test_with_the_global_api_flag_off_nothing_is_injected(self):
        with DevServer(BASIC) as server:
            app = App([PROBE, "no-global-api"])
            try:
                self.assertEqual(server.wait_report(), {"globalApi": "undefined"})
            finally:
                app.kill()

    def test_the_window_shows_the_default_window_icon(self):
        width, height, rgba = decode_rgba_png(os.path.join(ICONS, "32x32.png"))
        argb = [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
                for i in range(0, len(rgba), 4)]
        with DevServer(BASIC):
            app = App([TOLVARK])
            try:
                window = self.x11.find("Tolvark")
                self.assertIsNotNone(window)
                icons = self.x11.icons(window)
                self.assertEqual(list(icons), [(width, height)])
                self.assertEqual(icons[(width, height)], argb)
            finally:
                app.kill()

    def test_the_system_quit_message_ends_with_status_0(self):
        with DevServer(BASIC):
            app = App([TOLVARK])
            try:
                self.assertIsNotNone(self.x11.find("Tolvark"))
                app.proc.send_signal(signal.SIGTERM)
                self.assertEqual(app.wait(), 0)
                self.assertEqual(app.stderr, "")
            finally:
                app.kill()

    def test_closed_standard_descriptors_are_opened_on_dev_null(self):
        # Else the display connection takes a closed number and a later
        # report on standard error is written into it. They stay open across
        # exec, for the engine's helper processes.
        access = {0: os.O_RDONLY, 1: os.O_WRONLY, 2: os.O_WRONLY}
        for closed in ((2,), (0, 1, 2)):
            with self.subTest(closed=closed), DevServer(BASIC):
                app = App([TOLVARK], closed=closed)
                try:
                    window = self.x11.find("Tolvark")
                    self.assertIsNotNone(window)
                    for fd in closed:
                        self.assertEqual(os.readlink(f"/proc/{app.proc.pid}/fd/{fd}"), "/dev/null")
                        with open(f"/proc/{app.proc.pid}/fdinfo/{fd}") as info:
                            flags = next(line for line in info if line.startswith("flags:"))
                        flags = int(flags.split()[1], 8)
                        self.assertEqual(flags & os.O_ACCMODE, access[fd], fd)
                        self.assertFalse(flags & os.O_CLOEXEC, fd)
                    self.x11.request_close(window)
                    self.assertEqual(app.wait(), 0)
                finally:
                    app.kill()

    def test_the_set_up_hook_titles_the_main_window(self):
        with DevServer(BASIC):
            app = App([PROBE, "initial-title"])
            try:
                # Created as "Untitled", renamed by the hook once the loop is ready.
                window = self.x11.find("Tolvark")
                self.assertIsNotNone(window)
                self.x11.request_close(window)
                self.assertEqual(app.wait(), 0)
            finally:
                app.kill()


class FatalStartup(WindowTest):
    def run_to_end(self, argv, env=None):
        with DevServer(BASIC) as server:
            app = App(argv, env)
            status = app.wait()
            return status, app.stderr, server.requests

    def test_without_a_display_the_run_fails_before_its_loop(self):
        status, stderr, requests = self.run_to_end([TOLVARK], {"DISPLAY": None})
        self.assertEqual(status, 101)
        self.assertIn("thread 'main' failed at src/lib.cpp:", stderr)
        self.assertIn(RUN_FAILED + 'DisplayError("', stderr)
        self.assertEqual(requests, [])

    def test_without_standard_error_the_exit_statuses_stay(self):
        # Started without a console: the reports are lost, the statuses are not.
        cases = [([TOLVARK], {"DISPLAY": None}), ([PROBE, "context-fails"], None),
                 ([PROBE, "thread-fails"], None)]
        for argv, env in cases:
            full_env = dict(os.environ)
            full_env.update({k: v for k, v in (env or {}).items() if v is not None})
            for k, v in (env or {}).items():
                if v is None:
                    full_env.pop(k, None)
            status = subprocess.run(argv, env=full_env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    close_fds=True, pass_fds=(), timeout=60,
                                    preexec_fn=lambda: os.close(2)).returncode
            self.assertEqual(status, 101, argv)

    def test_a_failing_context_build_reports_then_prints_the_fixed_line(self):
        status, stderr, requests = self.run_to_end([PROBE, "context-fails"])
        self.assertEqual(status, 101)
        report = stderr.find("thread 'tolvark-generated-context-create' failed at ")
        self.assertGreaterEqual(report, 0, stderr)
        self.assertIn("a required result held an error instead of a value: UrlParseError(", stderr)
        self.assertTrue(stderr.endswith(CONTEXT_FAILED + "\n"), stderr)
        self.assertEqual(requests, [], "no window may open")

    def test_a_thread_that_cannot_be_created_is_fatal(self):
        status, stderr, requests = self.run_to_end([PROBE, "thread-fails"])
        self.assertEqual(status, 101)
        self.assertIn("thread 'main' failed at src/lib.cpp:", stderr)
        self.assertIn("unable to create thread with 8MiB stack: SystemError(", stderr)
        self.assertEqual(requests, [])

    def test_a_missing_main_window_ends_the_loop_with_101(self):
        status, stderr, _ = self.run_to_end([PROBE, "no-main-window"])
        self.assertEqual(status, 101)
        self.assertIn("thread 'main' failed at src/lib.cpp:", stderr)
        self.assertIn("a required value was absent", stderr)

    def test_an_allocation_failure_aborts_at_once(self):
        status, stderr, _ = self.run_to_end(
            [PROBE, "allocation-fails"],
            {"ASAN_OPTIONS": "allocator_may_return_null=1:detect_leaks=0"})
        self.assertEqual(status, -signal.SIGABRT)
        self.assertRegex(stderr, r"memory allocation of \d+ bytes failed\n")
        self.assertNotIn("failed at", stderr)


if __name__ == "__main__":
    unittest.main()
