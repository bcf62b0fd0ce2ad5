// The "event" plugin: pages listen for named events and emit them to every
// window or to one target. Delivery runs the bridge's dispatcher in the
// listening window's page, with the message as a JSON literal.
#include <algorithm>
#include <array>
#include <set>

#include "shell/app.hpp"
#include "shell/app_state.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/event_name.hpp"
#include "shell/window_url.hpp"

namespace shell {

namespace {

constexpr std::size_t kMaxListenersPerWindow = 4096;

struct Listener {
  backend::WindowId window;
  std::string event;
  std::uint32_t handler;
};

struct Listeners {
  std::vector<Listener> all;
};

nlohmann::json payload(Invocation& call) {
  auto it = call.args.find("payload");
  return it == call.args.end() ? nlohmann::json() : *it;
}

// Calls the page's dispatcher, unless the window now shows a page that is not
// the application's: listeners stay with the window when it navigates away.
std::string deliveryScript(const AppSettings& settings, const nlohmann::json& message) {
  nlohmann::json origins = {kAppProtocolOrigin};
  if (const auto& dev = settings.build.devUrl) {
    // As a page reads it: without the scheme's own port.
    Url origin = *dev;
    Url bare = origin;
    bare.port.reset();
    if (origin.port == bare.portOrDefault()) origin.port.reset();
    origins.push_back(origin.origin());
  }
  auto literal = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  };
  return "if (" + literal(origins) +
         ".includes(window.location.origin)) window.__TOLVARK_INTERNALS__.dispatchEvent(" +
         literal(message) + ");";
}

// Runs the dispatcher in each listening window that `accepts`; forgets the
// listeners of windows that are gone.
template <class Accepts>
void deliver(Listeners& listeners, AppState& state, const std::string& event,
             const nlohmann::json& message, Accepts accepts) {
  std::set<backend::WindowId> targets;
  {
    std::lock_guard lock(state.registryLock);
    std::erase_if(listeners.all,
                  [&](const Listener& l) { return !state.windows.contains(l.window); });
    for (const auto& listener : listeners.all) {
      if (listener.event == event && accepts(state.windows.at(listener.window))) {
        targets.insert(listener.window);
      }
    }
  }
  std::string script = deliveryScript(state.context.settings, message);
  for (backend::WindowId window : targets) state.platform->evaluateScript(window, script);
}

CommandResult listen(Listeners& listeners, Invocation& call) {
  auto event = eventNameArgument(call.args);
  auto handler = argument<std::uint32_t>(call.args, "handler");
  auto own = std::ranges::count_if(listeners.all,
                                   [&](const Listener& l) { return l.window == call.window; });
  if (static_cast<std::size_t>(own) >= kMaxListenersPerWindow) {
    return commandError("too many event listeners in this window");
  }
  listeners.all.push_back({call.window, event, handler});
  return nlohmann::json(handler);
}

CommandResult unlisten(Listeners& listeners, Invocation& call) {
  auto event = eventNameArgument(call.args);
  auto handler = argument<std::uint32_t>(call.args, "eventId");
  std::erase_if(listeners.all, [&](const Listener& l) {
    return l.window == call.window && l.event == event && l.handler == handler;
  });
  return nlohmann::json();
}

CommandResult emit(Listeners& listeners, Invocation& call) {
  auto event = eventNameArgument(call.args);
  nlohmann::json message = {{"event", event}, {"payload", payload(call)}};
  deliver(listeners, *call.app.state(), event, message,
          [](const AppState::WindowEntry&) { return true; });
  return nlohmann::json();
}

CommandResult emitTo(Listeners& listeners, Invocation& call) {
  auto target = argument<std::string>(call.args, "target");
  auto event = eventNameArgument(call.args);
  nlohmann::json message = {{"event", event}, {"payload", payload(call)}};
  deliver(listeners, *call.app.state(), event, message, [&](const AppState::WindowEntry& entry) {
    return entry.label == target ||
           std::ranges::find(entry.webviewLabels, target) != entry.webviewLabels.end();
  });
  return nlohmann::json();
}

const std::array<Command<Listeners>, 4> kCommands = {{
    {"emit", emit},
    {"emit_to", emitTo},
    {"listen", listen},
    {"unlisten", unlisten},
}};

class EventPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "event"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    return runCommand<Listeners>(kCommands, listeners_, call);
  }
  void emitFromHost(AppState& state, const std::string& event, nlohmann::json payload) {
    nlohmann::json message = {{"event", event}, {"payload", std::move(payload)}};
    deliver(listeners_, state, event, message, [](const AppState::WindowEntry&) { return true; });
  }

 private:
  Listeners listeners_;  // loop thread only
};

}  // namespace

std::unique_ptr<Plugin> makeEventPlugin() { return std::make_unique<EventPlugin>(); }

void emitEvent(AppState& state, const std::string& event, nlohmann::json payload) {
  if (auto* events = dynamic_cast<EventPlugin*>(state.plugins.find("event"))) {
    events->emitFromHost(state, event, std::move(payload));
  }
}

}  // namespace shell
