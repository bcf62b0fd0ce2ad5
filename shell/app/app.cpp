// The application facade: window look-up and title changes from any thread.
#include "shell/app/app.hpp"

#include "shell/app/app_state.hpp"

namespace shell {

Status Window::setTitle(std::string title) const {
  auto& platform = *app_->platform;
  if (platform.onLoopThread()) return platform.setTitle(id_, title);
  platform.post([app = app_, id = id_, title = std::move(title)] {
    (void)app->platform->setTitle(id, title);
  });
  return success();
}

std::optional<WebviewWindow> App::getWebviewWindow(std::string_view label) const {
  std::lock_guard lock(state_->registryLock);
  for (const auto& [id, entry] : state_->windows) {
    for (const auto& webviewLabel : entry.webviewLabels) {
      if (webviewLabel != label) continue;
      for (const auto& other : entry.webviewLabels) {
        if (other != entry.label) return std::nullopt;
      }
      return WebviewWindow{Window(state_, id, entry.label), Webview(id, webviewLabel)};
    }
  }
  return std::nullopt;
}

const StartupContext& App::context() const { return state_->context; }

}  // namespace shell
