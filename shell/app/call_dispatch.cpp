// The bridge's way into the application: plugins, command handler and gate.
#include "shell/app/call_dispatch.hpp"

#include <mutex>
#include <nlohmann/json.hpp>

#include "shell/app/app_state.hpp"

namespace shell {

const PluginRegistry& CallDispatch::plugins() const { return app_.state_->plugins; }

CommandResult CallDispatch::runApplicationCommand(Invocation& call) const {
  return app_.state_->commandHandler(call);
}

void CallDispatch::readAccessGate(const std::function<void(const AccessGate&)>& read) const {
  std::lock_guard lock(app_.state_->accessGateLock);
  read(app_.state_->context.accessGate);
}

}  // namespace shell
