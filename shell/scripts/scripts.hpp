// The page scripts of the shell, embedded as constant texts.
#pragma once

#include <string_view>

namespace shell {

// The internal bridge, window.__TOLVARK_INTERNALS__: run in every frame.
extern const std::string_view bridgeScript;

// The script that defines the page's global API object, window.__TOLVARK__,
// on top of the bridge.
extern const std::string_view globalApiScript;

}  // namespace shell
