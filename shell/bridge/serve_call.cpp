// The one path from a decided call and its arguments to the page's answer.
#include "shell/bridge/serve_call.hpp"

#include <nlohmann/json.hpp>

#include "shell/app/app.hpp"
#include "shell/app/call_dispatch.hpp"
#include "shell/app/plugin_registry.hpp"

namespace shell::bridge {

namespace {

// The plugin that serves a decided call, by name; empty for the command
// handler's and for refused calls.
std::string_view pluginOf(const CallDecision& decision) {
  switch (decision.route) {
    case CallDecision::Route::ChannelFetch:
      return kChannelPluginName;
    case CallDecision::Route::Plugin:
      return decision.plugin;
    case CallDecision::Route::ApplicationCommand:
    case CallDecision::Route::Refused:
      break;
  }
  return {};
}

// Runs a command. A command returns its own errors; a JSON library failure
// on the page's data is the call's error too, not a failure of the host.
template <class Run>
CommandResult guarded(Run run) {
  try {
    return run();
  } catch (const nlohmann::json::exception& error) {
    return commandError(std::string("invalid arguments: ") + error.what());
  }
}

}  // namespace

std::optional<std::string> refusalBeforeArguments(const CallDispatch& calls,
                                                  const CallDecision& decision,
                                                  const Origin& origin) {
  if (decision.route == CallDecision::Route::Refused) return decision.refusal;
  // Channel data is handed only to the application's own pages.
  if (decision.route == CallDecision::Route::ChannelFetch && origin.kind != Origin::Kind::Local)
    return "channel data is served to the application's own pages only";
  std::string_view plugin = pluginOf(decision);
  if (!plugin.empty() && calls.plugins().find(plugin) == nullptr)
    return "plugin " + std::string(plugin) + " not found";
  return std::nullopt;
}

CommandResult serveCall(const CallDispatch& calls, CallDecision decision, const Origin& origin,
                        nlohmann::json args, const Caller& caller) {
  if (auto refusal = refusalBeforeArguments(calls, decision, origin))
    return commandError(std::move(*refusal));
  const bool channelFetch = decision.route == CallDecision::Route::ChannelFetch;
  Invocation invocation{calls.app(),
                        channelFetch ? std::string("fetch") : std::move(decision.command),
                        args,
                        caller.window,
                        caller.page,
                        caller.windowLabel,
                        caller.webviewLabel,
                        std::move(decision.grants)};
  if (decision.route == CallDecision::Route::ApplicationCommand)
    return guarded([&] { return calls.runApplicationCommand(invocation); });
  Plugin* plugin = calls.plugins().find(pluginOf(decision));
  return guarded([&]() -> CommandResult {
    auto answer = plugin->invoke(invocation);
    if (!answer) return commandError(commandNotFound(invocation.command));
    return std::move(*answer);
  });
}

}  // namespace shell::bridge
