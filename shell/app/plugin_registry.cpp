// Registering plugins by name and finding them.
#include "shell/app/plugin_registry.hpp"

#include <string>

namespace shell {

// On a taken name the list is untouched, and the plugin, owned by the parameter, is destroyed on
// return.
Status PluginRegistry::add(std::unique_ptr<Plugin> plugin) {
  if (find(plugin->name()) != nullptr) {
    return Error{"PluginInitialization",
                 "plugin " + std::string(plugin->name()) + " is already registered"};
  }
  plugins_.push_back(std::move(plugin));
  return success();
}

// A linear scan in registration order; null when none matches.
Plugin* PluginRegistry::find(std::string_view name) const {
  for (const auto& plugin : plugins_) {
    if (plugin->name() == name) return plugin.get();
  }
  return nullptr;
}

}  // namespace shell
