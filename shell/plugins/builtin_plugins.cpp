// The shell's own plugins in their registration order.
#include "shell/plugins/builtin_plugins.hpp"

#include "shell/plugins/webview_plugin.hpp"
#include "shell/plugins/window_plugin.hpp"

namespace shell {

// Each call makes new plugin instances in this fixed order, so two vectors never share plugin
// state.
std::vector<std::unique_ptr<Plugin>> builtinPlugins() {
  std::vector<std::unique_ptr<Plugin>> plugins;
  plugins.push_back(makePathPlugin());
  plugins.push_back(makeEventPlugin());
  plugins.push_back(makeWindowPlugin());
  plugins.push_back(makeWebviewPlugin());
  plugins.push_back(makeAppPlugin());
  plugins.push_back(makeResourcesPlugin());
  plugins.push_back(makeImagePlugin());
  plugins.push_back(makeMenuPlugin());
  plugins.push_back(makeChannelPlugin());
  return plugins;
}

}  // namespace shell
