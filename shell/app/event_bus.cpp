// Event listeners by window, and delivery to the application's own pages.
#include "shell/app/event_bus.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "shell/app/app.hpp"
#include "shell/app/app_origin.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/formats/url.hpp"

namespace shell {

namespace {

constexpr std::size_t kMaxListenersPerWindow = 4096;

// The DOM event that the page's bridge takes the host's events from.
constexpr const char* kHostEventName = "tolvark:host-event";

// The origin of the page that the window shows, when that page is one of the
// application's own under the gate's local-origin rule; else nothing.
std::optional<std::string> appPageOrigin(const App& app, backend::WindowId window) {
  auto uri = app.platform().pageUri(window);
  if (!uri) return std::nullopt;
  auto url = parseUrl(*uri);
  if (!url.ok()) return std::nullopt;
  std::string origin = url.value().origin();
  if (settleAppOrigin(app, origin).kind != Origin::Kind::Local) return std::nullopt;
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

// Delivers to each window in `targets` that shows one of the application's
// own pages.
void deliver(const App& app, const std::set<backend::WindowId>& targets, const std::string& event,
             const nlohmann::json& payload) {
  nlohmann::json message = {{"event", event}, {"payload", payload}};
  for (backend::WindowId window : targets) {
    if (auto origin = appPageOrigin(app, window)) {
      app.platform().evaluateScript(window, deliveryScript(*origin, message));
    }
  }
}

}  // namespace

bool EventBus::listen(backend::WindowId window, std::string event, std::uint32_t handler) {
  auto own =
      std::ranges::count_if(listeners_, [&](const Listener& l) { return l.window == window; });
  if (static_cast<std::size_t>(own) >= kMaxListenersPerWindow) return false;
  listeners_.push_back({window, std::move(event), handler});
  return true;
}

void EventBus::unlisten(backend::WindowId window, const std::string& event, std::uint32_t handler) {
  std::erase_if(listeners_, [&](const Listener& l) {
    return l.window == window && l.event == event && l.handler == handler;
  });
}

void EventBus::forget(backend::WindowId window) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.window == window; });
}

void EventBus::emit(const App& app, const std::string& event, const nlohmann::json& payload) const {
  std::set<backend::WindowId> targets;
  auto windows = app.windows().snapshot();
  for (const auto& listener : listeners_) {
    if (listener.event == event && windows.contains(listener.window))
      targets.insert(listener.window);
  }
  deliver(app, targets, event, payload);
}

void EventBus::emitTo(const App& app, const std::string& target, const std::string& event,
                      const nlohmann::json& payload) const {
  std::set<backend::WindowId> targets;
  auto windows = app.windows().snapshot();
  for (const auto& listener : listeners_) {
    auto entry = windows.find(listener.window);
    if (listener.event != event || entry == windows.end()) continue;
    const auto& labels = entry->second.webviewLabels;
    if (entry->second.label == target || std::ranges::find(labels, target) != labels.end())
      targets.insert(listener.window);
  }
  deliver(app, targets, event, payload);
}

}  // namespace shell
