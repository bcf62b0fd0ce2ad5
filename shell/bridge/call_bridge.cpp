#include "shell/bridge/call_bridge.hpp"

#include <strings.h>

#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_state.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/bridge/app_origin.hpp"
#include "shell/bridge/bridge_mark.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/scripts/scripts.hpp"

namespace shell::bridge {

namespace {

struct Caller {
  backend::WindowId window;
  std::string windowLabel;
  std::string webviewLabel;
};

std::optional<std::string_view> headerValue(const backend::Headers& headers,
                                            std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<Caller> findCaller(AppState& state, std::optional<backend::WindowId> window) {
  if (!window) return std::nullopt;
  std::lock_guard lock(state.registryLock);
  auto it = state.windows.find(*window);
  if (it == state.windows.end() || it->second.webviewLabels.empty()) return std::nullopt;
  return Caller{*window, it->second.label, it->second.webviewLabels.front()};
}

CallDecision decide(AppState& state, const std::string& command, const Caller& caller,
                    const Origin& origin) {
  auto registered = [&](std::string_view plugin) { return state.plugins.find(plugin) != nullptr; };
  std::lock_guard lock(state.accessGateLock);
  return decideCall(state.context.accessGate, command, caller.windowLabel, caller.webviewLabel,
                    origin, registered);
}

// Runs a command; a malformed argument is the call's error, not the host's.
template <class Run>
CommandResult guarded(Run run) {
  try {
    return run();
  } catch (const ArgumentError& error) {
    return commandError(error.what());
  } catch (const ResourceLimitError& error) {
    return commandError(error.what());
  } catch (const nlohmann::json::exception& error) {
    return commandError(std::string("invalid arguments: ") + error.what());
  }
}

// Why a decided call is refused, known before its body is read. A channel
// fetch becomes the channel plugin's command.
std::optional<std::string> refusalBeforeBody(const AppState& state, CallDecision& decision,
                                             const Origin& origin) {
  switch (decision.route) {
    case CallDecision::Route::Refused:
      return std::move(decision.refusal);
    case CallDecision::Route::ApplicationCommand:
      return std::nullopt;
    case CallDecision::Route::ChannelFetch:
      // Channel data is handed only to the application's own pages.
      if (origin.kind != Origin::Kind::Local)
        return "channel data is served to the application's own pages only";
      decision.route = CallDecision::Route::Plugin;
      decision.plugin = kChannelPluginName;
      decision.command = "fetch";
      break;
    case CallDecision::Route::Plugin:
      break;
  }
  if (state.plugins.find(decision.plugin) == nullptr)
    return "plugin " + decision.plugin + " not found";
  return std::nullopt;
}

// Whether the call carries the bridge script's mark: the one sign that its
// body is a plain string, which is the one form the engine reads safely.
bool sentByBridgeScript(const backend::Headers& headers, const BridgeMark& mark) {
  auto sent = headerValue(headers, kBridgeMarkHeader);
  return sent && mark.matches(*sent);
}

// Hands a call that passed every check to its plugin or command handler.
CommandResult dispatch(const std::shared_ptr<AppState>& state, CallDecision decision,
                       nlohmann::json args, const Caller& caller) {
  App app(state);
  Invocation invocation{app,
                        std::move(decision.command),
                        std::move(args),
                        caller.window,
                        caller.windowLabel,
                        caller.webviewLabel,
                        std::move(decision.grants)};
  if (decision.route == CallDecision::Route::ApplicationCommand)
    return guarded([&] { return state->commandHandler(invocation); });
  Plugin* plugin = state->plugins.find(decision.plugin);
  return guarded([&]() -> CommandResult {
    auto answer = plugin->invoke(invocation);
    if (!answer) return commandError(commandNotFound(invocation.command));
    return std::move(*answer);
  });
}

backend::SchemeResponse respond(std::optional<std::string_view> originHeader,
                                const CommandResult& result) {
  backend::SchemeResponse response;
  if (originHeader) response.headers.emplace_back("Access-Control-Allow-Origin", *originHeader);
  response.headers.emplace_back("Cache-Control", "no-store");
  if (result.ok()) {
    response.status = 200;
    response.contentType = "application/json";
    response.body = result.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else {
    response.status = 400;
    response.contentType = "text/plain; charset=utf-8";
    response.body = result.error().detail;
  }
  return response;
}

backend::SchemeResponse serveCall(const std::shared_ptr<AppState>& state, const BridgeMark& mark,
                                  const backend::SchemeRequest& request) {
  auto originHeader = headerValue(request.headers, "Origin");
  auto refuse = [&](std::string text) {
    return respond(originHeader, commandError(std::move(text)));
  };

  // First what the engine gives with the request: its address, its web view
  // and the origin of its frame; then the gate's decision.
  auto command = decodeCallAddress(request.method, request.uri);
  if (!command.ok()) return respond(originHeader, command.error());
  auto caller = findCaller(*state, request.window);
  if (!caller) return refuse("the call came from no web view of this application");
  Origin origin = settle(*state, originHeader);
  CallDecision decision = decide(*state, command.value(), *caller, origin);
  if (auto refusal = refusalBeforeBody(*state, decision, origin))
    return refuse(std::move(*refusal));

  // Only then the body, and only in the one form the bridge script sends.
  if (!sentByBridgeScript(request.headers, mark))
    return refuse("the call was not sent by the host's bridge script");
  auto args = decodeCallArguments(request.readBody(kMaxBodyBytes));
  if (!args.ok()) return respond(originHeader, args.error());
  return respond(originHeader,
                 dispatch(state, std::move(decision), std::move(args).value(), *caller));
}

// The bridge script with the call address in its one placeholder.
std::string withCallAddress(std::string_view script) {
  constexpr std::string_view placeholder = "@TOLVARK_CALL_ADDRESS@";
  std::size_t at = script.find(placeholder);
  if (at == std::string_view::npos)
    fail("the bridge script must hold the call address's placeholder");
  std::string text(script);
  text.replace(at, placeholder.size(), kCallAddress);
  return text;
}

}  // namespace

CallBridge callBridge(std::weak_ptr<AppState> weak) {
  BridgeMark mark = BridgeMark::generate();
  CallBridge bridge;
  bridge.script = mark.markScript(withCallAddress(bridgeScript));
  bridge.scheme.scheme = std::string(kCallScheme);
  bridge.scheme.handler = [weak = std::move(weak),
                           mark = std::move(mark)](const backend::SchemeRequest& request) {
    backend::SchemeResponse response =
        respond(std::nullopt, commandError("the host is shutting down"));
    if (auto state = weak.lock()) {
      response = respond(std::nullopt, commandError("the host failed to answer the call"));
      state->guard([&] { response = serveCall(state, mark, request); });
    }
    return response;
  };
  return bridge;
}

}  // namespace shell::bridge
