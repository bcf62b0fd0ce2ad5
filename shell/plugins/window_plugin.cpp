#include "shell/plugins/window_plugin.hpp"

#include "shell/plugins/builtin_plugins.hpp"

namespace shell {

// Registered by name; its commands are still to come.
std::unique_ptr<Plugin> makeWindowPlugin() { return makeCommandlessPlugin("window"); }

}  // namespace shell
