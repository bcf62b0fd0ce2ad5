// Making the "webview" plugin.
#pragma once

#include <memory>

#include "shell/app/plugin.hpp"

namespace shell {

// The "webview" plugin: the web views with their windows, a web view's place
// and size in its window, and the inspector toggle. Commands act on the
// calling web view or on the one that a `label` argument names.
std::unique_ptr<Plugin> makeWebviewPlugin();

}  // namespace shell
