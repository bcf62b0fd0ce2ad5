// The application builder: set-up callback, plugins and command handler.
#include "shell/app/builder.hpp"

#include <nlohmann/json.hpp>

#include "shell/acl/call_decision.hpp"

namespace shell {

// The private default constructor leaves both callbacks empty, and this fills them.
Builder Builder::withDefaults() {
  Builder builder;
  builder.setup_ = [](App&) { return success(); };
  // Any application command then fails as not found, naming the command.
  builder.commandHandler_ = [](Invocation& call) -> CommandResult {
    return commandError(commandNotFound(call.command));
  };
  return builder;
}

void Builder::setSetup(SetupCallback setup) { setup_ = std::move(setup); }

void Builder::addPlugin(std::unique_ptr<Plugin> plugin) { plugins_.push_back(std::move(plugin)); }

// std::exchange leaves the member empty, so a second take returns an empty callback, or no
// plugins.
SetupCallback Builder::takeSetup() { return std::exchange(setup_, nullptr); }

CommandHandler Builder::takeCommandHandler() { return std::exchange(commandHandler_, nullptr); }

std::vector<std::unique_ptr<Plugin>> Builder::takePlugins() { return std::exchange(plugins_, {}); }

}  // namespace shell
