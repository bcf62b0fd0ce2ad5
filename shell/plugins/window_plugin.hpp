#pragma once

#include <memory>

#include "shell/plugin.hpp"

namespace shell {

// The "window" plugin.
std::unique_ptr<Plugin> makeWindowPlugin();

}  // namespace shell
