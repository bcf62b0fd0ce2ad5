// The running application as the set-up callback and plugins see it; window and web-view handles.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/backend.hpp"
#include "shell/runtime/result.hpp"
#include "shell/app/startup_context.hpp"

namespace shell {

struct AppState;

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

// The running application, as the set-up callback and plugins see it.
class App {
 public:
  explicit App(std::shared_ptr<AppState> state) : state_(std::move(state)) {}

  std::optional<WebviewWindow> getWebviewWindow(std::string_view label) const;
  const StartupContext& context() const;
  const std::shared_ptr<AppState>& state() const { return state_; }

 private:
  std::shared_ptr<AppState> state_;
};

}  // namespace shell
