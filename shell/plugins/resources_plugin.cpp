// The "resources" plugin: closing resources that a page holds by id.
#include "shell/app/app.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"

namespace shell {

namespace {

class ResourcesPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "resources"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    // Returning nullopt for any other command leaves the call unanswered by this plugin.
    if (call.command != "close") return std::nullopt;
    auto id = argument<ResourceId>(call.args, "rid");
    if (!id.ok()) return id.error();
    // Closing a menu's id this way leaves the node in its menus; only the node's handle is
    // cleared. Success answers JSON null.
    if (!call.app.resources().close(id.value())) {
      return commandError("no open resource has the id " + std::to_string(id.value()));
    }
    return nlohmann::json();
  }
};

}  // namespace

std::unique_ptr<Plugin> makeResourcesPlugin() { return std::make_unique<ResourcesPlugin>(); }

}  // namespace shell
