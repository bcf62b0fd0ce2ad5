// The registered plugins, in registration order.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shell/app/plugin.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// The plugins of a running application, in the order of registration. Filled
// before the event loop starts, then only read.
class PluginRegistry {
 public:
  // Fails, keeping the registry as it was, when the name is taken.
  Status add(std::unique_ptr<Plugin> plugin);
  Plugin* find(std::string_view name) const;
  const std::vector<std::unique_ptr<Plugin>>& all() const { return plugins_; }

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace shell
