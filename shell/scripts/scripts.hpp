// The page scripts of the shell, embedded as constant texts.
#pragma once

#include <string_view>

namespace shell {

// The call transport: run in every frame in the shell's own script world.
// It holds the placeholders of the call address and of the bridge mark.
extern const std::string_view bridgeScript;

// The page world's internal bridge, window.__TOLVARK_INTERNALS__, on top of
// the transport: run in every frame before the page's scripts.
extern const std::string_view pageBridgeScript;

// The script that defines the page's global API object, window.__TOLVARK__,
// on top of the bridge.
extern const std::string_view globalApiScript;

}  // namespace shell
