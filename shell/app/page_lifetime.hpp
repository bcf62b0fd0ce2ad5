// What a page holds lasts as long as the page.
#pragma once

#include "shell/platform/backend_window.hpp"

namespace shell {

class App;

// What a page holds lasts as long as the page: when the window's web view
// commits a new page, and when the window is gone, the page's event listeners
// are dropped and the resources it opened are closed.
void endPage(const App& app, backend::WindowId window);

}  // namespace shell
