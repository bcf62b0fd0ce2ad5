"""A window manager on the test's display, for behaviour that the X server
alone does not give (maximising is the window manager's job)."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display


class WindowManager:
    def __init__(self):
        self._proc = None
        self._home = None

    def __enter__(self):
        exe = shutil.which("openbox")
        if exe is None:
            raise AssertionError("openbox is not installed (scripts/bootstrap installs it)")
        self._home = tempfile.TemporaryDirectory()
        env = dict(os.environ, HOME=self._home.name, XDG_CONFIG_HOME=self._home.name,
                   XDG_CACHE_HOME=self._home.name)
        self._proc = subprocess.Popen([exe, "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not self._wait_until_running(10):
            self.__exit__()
            raise AssertionError("the window manager did not start")
        return self

    def __exit__(self, *exc):
        if self._proc is not None and self._proc.poll() is None:
            self._proc.terminate()
            self._proc.wait(10)
        if self._home is not None:
            self._home.cleanup()

    def _wait_until_running(self, timeout):
        d = display.Display()
        try:
            check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                if self._proc.poll() is not None:
                    return False
                if d.screen().root.get_full_property(check, X.AnyPropertyType) is not None:
                    return True
                time.sleep(0.1)
            return False
        finally:
            d.close()
