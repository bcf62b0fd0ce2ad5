#include "shell/bridge/call_bridge.hpp"

#include <strings.h>

#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app.hpp"
#include "shell/app_state.hpp"
#include "shell/bridge/app_origin.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/resource_table.hpp"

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

CommandResult dispatch(const std::shared_ptr<AppState>& state, CallRequest call,
                       const Caller& caller, const Origin& origin) {
  CallDecision decision = decide(*state, call.command, caller, origin);
  App app(state);
  Invocation invocation{app,
                        std::move(decision.command),
                        std::move(call.args),
                        caller.window,
                        caller.windowLabel,
                        caller.webviewLabel,
                        std::move(decision.grants)};
  switch (decision.route) {
    case CallDecision::Route::Refused:
      return commandError(std::move(decision.refusal));
    case CallDecision::Route::ApplicationCommand:
      return guarded([&] { return state->commandHandler(invocation); });
    case CallDecision::Route::ChannelFetch:
      // Channel data is handed only to the application's own pages.
      if (origin.kind != Origin::Kind::Local) {
        return commandError("channel data is served to the application's own pages only");
      }
      invocation.command = "fetch";
      decision.plugin = kChannelPluginName;
      break;
    case CallDecision::Route::Plugin:
      break;
  }
  Plugin* plugin = state->plugins.find(decision.plugin);
  if (plugin == nullptr) return commandError("plugin " + decision.plugin + " not found");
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

backend::SchemeResponse answer(const std::shared_ptr<AppState>& state,
                               const backend::SchemeRequest& request) {
  auto originHeader = headerValue(request.headers, "Origin");
  auto call = decodeCallRequest(request.method, request.uri, request.body);
  if (!call.ok()) return respond(originHeader, call.error());
  auto caller = findCaller(*state, request.window);
  if (!caller) {
    return respond(originHeader,
                   commandError("the call came from no web view of this application"));
  }
  Origin origin = settle(*state, originHeader);
  return respond(originHeader, dispatch(state, std::move(call).value(), *caller, origin));
}

}  // namespace

backend::SchemeRegistration callScheme(std::weak_ptr<AppState> weak) {
  backend::SchemeRegistration registration;
  registration.scheme = std::string(kCallScheme);
  registration.maxBodyBytes = kMaxBodyBytes;
  registration.handler = [weak = std::move(weak)](const backend::SchemeRequest& request) {
    backend::SchemeResponse response =
        respond(std::nullopt, commandError("the host is shutting down"));
    if (auto state = weak.lock()) {
      response = respond(std::nullopt, commandError("the host failed to answer the call"));
      state->guard([&] { response = answer(state, request); });
    }
    return response;
  };
  return registration;
}

}  // namespace shell::bridge
