// Assembling an application for tests as the run operation does: the one
// test file that sees its raw state.
#include "tests/support/test_app.hpp"

#include "shell/app/app_state.hpp"
#include "shell/bridge/answer_tickets.hpp"
#include "shell/bridge/call_bridge.hpp"
#include "shell/runtime/fatal.hpp"

namespace test_support {

shell::App assembleApp(AppParts parts) {
  auto state = std::make_shared<shell::AppState>();
  state->platform = std::move(parts.platform);
  state->context = std::move(parts.context);
  for (auto& plugin : parts.plugins) {
    if (auto status = state->plugins.add(std::move(plugin)); !status.ok())
      shell::fail(status.error().detail);
  }
  state->commandHandler = std::move(parts.commandHandler);
  shell::App app(state);
  auto bridge =
      shell::bridge::callBridge(app.weak(), std::make_shared<shell::bridge::AnswerTickets>());
  state->registeredProtocols.push_back(bridge.scheme.scheme);
  state->platform->registerScheme(std::move(bridge.scheme));
  return app;
}

}  // namespace test_support
