// The shell's channel plugin: a page fetches the data queued for a channel.
#include "shell/acl/call_decision.hpp"
#include "shell/app/app.hpp"
#include "shell/app/channel_table.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"

namespace shell {

namespace {

class ChannelPlugin final : public Plugin {
 public:
  std::string_view name() const override { return kChannelPluginName; }
  // Answers only `fetch`; any other command returns nothing, meaning this plugin has no such
  // command.
  std::optional<CommandResult> invoke(Invocation& call) override {
    if (call.command != "fetch") return std::nullopt;
    auto id = argument<ChannelId>(call.args, "id");
    if (!id.ok()) return id.error();
    // Takes the messages queued for this id under the caller's web view label; an empty result is
    // reported as an unknown channel.
    auto messages = call.app.channels().take(id.value(), call.webviewLabel);
    if (!messages) return commandError("channel " + std::to_string(id.value()) + " not found");
    return std::move(*messages);
  }
};

}  // namespace

std::unique_ptr<Plugin> makeChannelPlugin() { return std::make_unique<ChannelPlugin>(); }

}  // namespace shell
