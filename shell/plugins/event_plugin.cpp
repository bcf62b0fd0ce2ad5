// The "event" plugin: pages listen for named events and emit them to every
// window or to one target. The host delivers to a listening window only while
// it shows one of the application's own pages; listeners last as long as the
// page that made them.
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

#include "shell/app/app.hpp"
#include "shell/app/app_state.hpp"
#include "shell/bridge/app_origin.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/event_name.hpp"
#include "shell/formats/url.hpp"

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

// The DOM event that the page's bridge takes the host's events from.
constexpr const char* kHostEventName = "tolvark:host-event";

// The origin of the page that the window shows, when that page is one of the
// application's own under the gate's local-origin rule; else nothing.
std::optional<std::string> appPageOrigin(AppState& state, backend::WindowId window) {
  auto uri = state.platform->pageUri(window);
  if (!uri) return std::nullopt;
  auto url = parseUrl(*uri);
  if (!url.ok()) return std::nullopt;
  std::string origin = url.value().origin();
  if (bridge::settle(state, origin).kind != Origin::Kind::Local) return std::nullopt;
  return origin;
}

// Hands the message, as JSON text, to the page's bridge in a DOM event on its
// window. It runs in the shell's own script world, where the page cannot
// change a built-in; there it checks that the document is still of the
// origin the host settled, so that a page committed since then gets nothing.
std::string deliveryScript(const std::string& origin, const nlohmann::json& message) {
  auto literal = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  };
  std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "if (location.origin === " + literal(origin) + ") window.dispatchEvent(new CustomEvent(" +
         literal(kHostEventName) + ", {detail: " + literal(text) + "}));";
}

// Delivers to each listening window that `accepts` and shows one of the
// application's own pages.
template <class Accepts>
void deliver(Listeners& listeners, AppState& state, const std::string& event,
             const nlohmann::json& message, Accepts accepts) {
  std::set<backend::WindowId> targets;
  {
    std::lock_guard lock(state.registryLock);
    for (const auto& listener : listeners.all) {
      auto entry = state.windows.find(listener.window);
      if (listener.event == event && entry != state.windows.end() && accepts(entry->second)) {
        targets.insert(listener.window);
      }
    }
  }
  for (backend::WindowId window : targets) {
    if (auto origin = appPageOrigin(state, window)) {
      state.platform->evaluateScript(window, deliveryScript(*origin, message));
    }
  }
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
  void forget(backend::WindowId window) {
    std::erase_if(listeners_.all, [&](const Listener& l) { return l.window == window; });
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

void dropEventListeners(AppState& state, backend::WindowId window) {
  if (auto* events = dynamic_cast<EventPlugin*>(state.plugins.find("event")))
    events->forget(window);
}

}  // namespace shell
