// The running application as the set-up callback and plugins see it; window and web-view handles.
#pragma once

// The running application as the set-up step and plugins see it, and the
// handles of its windows and web views.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/app/startup_context.hpp"
#include "shell/platform/backend.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

struct AppState;
class ChannelTable;
class EventBus;
class PageRegistry;
class ResourceTable;
class WindowRegistry;
class WeakApp;

// A native window of the application, as a handle the caller holds.
class Window {
 public:
  Window(std::shared_ptr<AppState> app, backend::WindowId id, std::string label)
      : app_(std::move(app)), id_(id), label_(std::move(label)) {}

  backend::WindowId id() const { return id_; }
  const std::string& label() const { return label_; }

  // Sets the caption: at once on the loop thread, posted from any other.
  Status setTitle(std::string title) const;

 private:
  std::shared_ptr<AppState> app_;
  backend::WindowId id_;
  std::string label_;
};

// A web view, as a handle the caller holds.
class Webview {
 public:
  Webview(backend::WindowId window, std::string label)
      : window_(window), label_(std::move(label)) {}
  backend::WindowId window() const { return window_; }
  const std::string& label() const { return label_; }

 private:
  backend::WindowId window_;
  std::string label_;
};

// A window whose web views all carry the window's own label.
struct WebviewWindow {
  Window window;
  Webview webview;
};

// The running application, as the set-up callback and plugins see it. It
// owns the shell's state; only the run operation makes one. The bridge
// reaches a little more of it through CallDispatch.
class App {
 public:
  explicit App(std::shared_ptr<AppState> state) : state_(std::move(state)) {}
  WeakApp weak() const;

  std::optional<WebviewWindow> getWebviewWindow(std::string_view label) const;
  const StartupContext& context() const;

  backend::Platform& platform() const;
  WindowRegistry& windows() const;
  ResourceTable& resources() const;
  ChannelTable& channels() const;
  EventBus& events() const;
  PageRegistry& pages() const;
  // Delivers an event to the listeners of every window, or of the window or
  // web view labelled `target`.
  void emit(const std::string& event, const nlohmann::json& payload) const;
  void emitTo(const std::string& target, const std::string& event,
              const nlohmann::json& payload) const;

  // The schemes the application serves, whose pages count as its own.
  std::span<const std::string> registeredProtocols() const;

  // Runs `body` at a boundary to the toolkit: a fatal error is kept for the
  // loop, not thrown through C frames. Once one is kept, later bodies of the
  // same dispatch do nothing.
  void guard(const std::function<void()>& body) const;
  // A toolkit callback that runs `body` while the application is alive,
  // behind its guard.
  std::function<void()> callback(std::function<void(const App&)> body) const;

 private:
  friend class CallDispatch;
  std::shared_ptr<AppState> state_;
};

// The application held without keeping it alive: for what the platform
// keeps, which the application itself owns.
class WeakApp {
 public:
  explicit WeakApp(std::weak_ptr<AppState> state) : state_(std::move(state)) {}
  std::optional<App> lock() const;

 private:
  std::weak_ptr<AppState> state_;
};

}  // namespace shell
