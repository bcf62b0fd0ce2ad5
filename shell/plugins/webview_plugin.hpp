#pragma once

#include <memory>

#include "shell/plugin.hpp"

namespace shell {

// The "webview" plugin.
std::unique_ptr<Plugin> makeWebviewPlugin();

}  // namespace shell
