// What a page holds lasts as long as the page.
#pragma once

#include "shell/platform/backend_window.hpp"

namespace shell {

class App;
class PluginRegistry;

// What a page holds lasts as long as the page: when its document ends (a
// reload, a navigation, its frame's removal), when the window's main frame
// commits a new page, and when the window is gone, the page's event
// listeners are dropped, the resources it opened are closed and every plugin
// lets go of what it keeps for the page.
void endPage(const App& app, const PluginRegistry& plugins, backend::PageId page);

}  // namespace shell
