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
  for (const auto& [id, entry] : state_->windows.snapshot()) {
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

backend::Platform& App::platform() const { return *state_->platform; }
WindowRegistry& App::windows() const { return state_->windows; }
ResourceTable& App::resources() const { return state_->resources; }
ChannelTable& App::channels() const { return state_->channels; }
EventBus& App::events() const { return state_->events; }

void App::emit(const std::string& event, const nlohmann::json& payload) const {
  state_->events.emit(*state_, event, payload);
}

void App::emitTo(const std::string& target, const std::string& event,
                 const nlohmann::json& payload) const {
  state_->events.emitTo(*state_, target, event, payload);
}

std::function<void()> App::callback(std::function<void(const App&)> body) const {
  return [weak = std::weak_ptr<AppState>(state_), body = std::move(body)] {
    auto state = weak.lock();
    if (!state) return;
    state->guard([&] { body(App(state)); });
  };
}

}  // namespace shell
