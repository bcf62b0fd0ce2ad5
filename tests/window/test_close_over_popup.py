"""A close request while a page's pop-up menu holds the pointer: the pop-up
closes, then the window, and the executable ends as it does without one."""

import os
import unittest

from Xlib import X

from harness import FIXTURES, TOLVARK, App, DevServer, WindowTest

PAGE = os.path.join(FIXTURES, "popup_close")


class CloseOverPopup(WindowTest):
    def shown_popups(self):
        """The mapped override-redirect windows on the screen: GTK's menus."""
        found = []
        for w in self.x11.root.query_tree().children:
            try:
                attrs = w.get_attributes()
                g = w.get_geometry()
            except Exception:  # windows come and go
                continue
            # GTK also maps tiny helper windows off screen; a menu is on it.
            if attrs.map_state == X.IsViewable and attrs.override_redirect and g.x >= 0 \
                    and g.y >= 0 and g.width > 20:
                found.append(w)
        return found

    def test_a_close_request_closes_the_popup_and_the_window(self):
        with DevServer(PAGE) as server:
            app = App([TOLVARK])
            self.addCleanup(app.kill)
            window = self.x11.find("Tolvark")
            self.assertIsNotNone(window, "no window titled Tolvark")
            self.assertEqual(server.wait_report(60), {"popup": {"ok": None}})
            self.assertTrue(self.shown_popups(), "the page's menu is not shown")

            self.x11.request_close(window)
            # A bound on a hang, not a speed: a dropped request never ends.
            self.assertEqual(app.wait(30), 0, app.stderr)
            self.assertEqual(app.stderr, "")


if __name__ == "__main__":
    unittest.main()
