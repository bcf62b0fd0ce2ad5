// Making the "window" plugin.
#pragma once

#include <memory>

#include "shell/app/plugin.hpp"

namespace shell {

// The "window" plugin: queries of window and monitor state, the toggle of
// the maximised state, and the page script for drag regions. Commands act on
// the calling window or on the window that a `label` argument names.
std::unique_ptr<Plugin> makeWindowPlugin();

}  // namespace shell
