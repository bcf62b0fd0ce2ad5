#include "shell/plugins/webview_plugin.hpp"

#include "shell/plugins/builtin_plugins.hpp"

namespace shell {

// Registered by name; its commands are still to come.
std::unique_ptr<Plugin> makeWebviewPlugin() { return makeCommandlessPlugin("webview"); }

}  // namespace shell
