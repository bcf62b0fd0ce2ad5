// The event bus: listeners by window, and delivery of events.
#pragma once

// The application's event listeners and the delivery of events to them: the
// event plugin's commands and the host's own events (menus) both go through
// it. The host delivers to a listening window only while it shows one of the
// application's own pages. Loop thread only.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "shell/platform/backend_window.hpp"

namespace shell {

class App;

class EventBus {
 public:
  // False, adding nothing, when the window already has its most listeners.
  bool listen(backend::WindowId window, std::string event, std::uint32_t handler);
  void unlisten(backend::WindowId window, const std::string& event, std::uint32_t handler);
  // Drops the listeners of a window's page: a new page took its place, or the
  // window is gone.
  void forget(backend::WindowId window);

  // Delivers the event to every listening window.
  void emit(const App& app, const std::string& event, const nlohmann::json& payload) const;
  // Delivers the event to the listeners of the window, or of the window of
  // the web view, that carries the label `target`.
  void emitTo(const App& app, const std::string& target, const std::string& event,
              const nlohmann::json& payload) const;

 private:
  struct Listener {
    backend::WindowId window;
    std::string event;
    std::uint32_t handler;
  };
  std::vector<Listener> listeners_;
};

}  // namespace shell
