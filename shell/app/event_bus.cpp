// Event listeners by page, and delivery to the application's own pages.
#include "shell/app/event_bus.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "shell/app/app.hpp"
#include "shell/app/app_origin.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/formats/url.hpp"

namespace shell {

namespace {

constexpr std::size_t kMaxListenersPerPage = 4096;

// Pages to deliver to, by window.
using Targets = std::map<backend::WindowId, std::set<backend::PageId>>;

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

// Hands the message, as JSON text, to the listening pages of the window,
// through the call transport's delivery in the top frame. It runs in the
// shell's own script world, where the page cannot change a built-in; there it
// checks that the document is still of the origin the host settled, so that a
// page committed since then gets nothing.
std::string deliveryScript(const std::string& origin, const std::set<backend::PageId>& pages,
                           const nlohmann::json& message) {
  auto literal = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  };
  std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "if (location.origin === " + literal(origin) + ") tolvarkDeliver(" +
         nlohmann::json(pages).dump() + ", " + literal(text) + ");";
}

// Delivers to the pages of each window in `targets` that shows one of the
// application's own pages.
void deliver(const App& app, const Targets& targets, const std::string& event,
             const nlohmann::json& payload) {
  nlohmann::json message = {{"event", event}, {"payload", payload}};
  for (const auto& [window, pages] : targets) {
    if (auto origin = appPageOrigin(app, window)) {
      app.platform().evaluateScript(window, deliveryScript(*origin, pages, message));
    }
  }
}

}  // namespace

bool EventBus::listen(backend::WindowId window, backend::PageId page, std::string event,
                      std::uint32_t handler) {
  auto own = std::ranges::count_if(listeners_, [&](const Listener& l) { return l.page == page; });
  if (static_cast<std::size_t>(own) >= kMaxListenersPerPage) return false;
  listeners_.push_back({window, page, std::move(event), handler});
  return true;
}

void EventBus::unlisten(backend::PageId page, const std::string& event, std::uint32_t handler) {
  std::erase_if(listeners_, [&](const Listener& l) {
    return l.page == page && l.event == event && l.handler == handler;
  });
}

void EventBus::forget(backend::PageId page) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.page == page; });
}

void EventBus::emit(const App& app, const std::string& event, const nlohmann::json& payload) const {
  Targets targets;
  auto windows = app.windows().snapshot();
  for (const auto& listener : listeners_) {
    if (listener.event == event && windows.contains(listener.window))
      targets[listener.window].insert(listener.page);
  }
  deliver(app, targets, event, payload);
}

void EventBus::emitTo(const App& app, const std::string& target, const std::string& event,
                      const nlohmann::json& payload) const {
  Targets targets;
  auto windows = app.windows().snapshot();
  for (const auto& listener : listeners_) {
    auto entry = windows.find(listener.window);
    if (listener.event != event || entry == windows.end()) continue;
    const auto& labels = entry->second.webviewLabels;
    if (entry->second.label == target || std::ranges::find(labels, target) != labels.end())
      targets[listener.window].insert(listener.page);
  }
  deliver(app, targets, event, payload);
}

}  // namespace shell
