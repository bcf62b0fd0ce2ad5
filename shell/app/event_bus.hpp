// The event bus: listeners by page, and delivery of events.
#pragma once

// The application's event listeners and the delivery of events to them: the
// event plugin's commands and the host's own events (menus) both go through
// it. A listener belongs to the page (the document, in any frame) that asked
// for it, and events reach that page only. The host delivers to a window's
// pages only while its main frame shows one of the application's own pages.
// Loop thread only.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "shell/platform/backend_window.hpp"

namespace shell {

class App;

class EventBus {
 public:
  // False, adding nothing, when the page already has its most listeners.
  bool listen(backend::WindowId window, backend::PageId page, std::string event,
              std::uint32_t handler);
  void unlisten(backend::PageId page, const std::string& event, std::uint32_t handler);
  // Drops the listeners of a page that has ended.
  void forget(backend::PageId page);

  // Delivers the event to every listening window.
  void emit(const App& app, const std::string& event, const nlohmann::json& payload) const;
  // Delivers the event to the listeners of the window, or of the window of
  // the web view, that carries the label `target`.
  void emitTo(const App& app, const std::string& target, const std::string& event,
              const nlohmann::json& payload) const;

 private:
  struct Listener {
    backend::WindowId window;
    backend::PageId page;
    std::string event;
    std::uint32_t handler;
  };
  std::vector<Listener> listeners_;
};

}  // namespace shell
