// Makers of the shell's own plugins.
#pragma once

// The shell's own plugins, made one by one or all in their order.

#include <memory>
#include <string_view>
#include <vector>

#include "shell/app/plugin.hpp"

namespace shell {

std::unique_ptr<Plugin> makePathPlugin();
std::unique_ptr<Plugin> makeEventPlugin();
std::unique_ptr<Plugin> makeAppPlugin();
std::unique_ptr<Plugin> makeResourcesPlugin();
std::unique_ptr<Plugin> makeImagePlugin();
std::unique_ptr<Plugin> makeMenuPlugin();
std::unique_ptr<Plugin> makeChannelPlugin();

// The shell's own plugins, in the order they are registered.
std::vector<std::unique_ptr<Plugin>> builtinPlugins();

}  // namespace shell
