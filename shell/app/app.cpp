// The application object over the shell's state: window look-up, title
// changes from any thread, events, dispatch targets and the guard.
#include "shell/app/app.hpp"

#include "shell/app/app_state.hpp"

namespace shell {

// On the loop thread the platform's status comes back directly; from any other thread the change
// is posted and success returns at once, so a failure of the posted call is dropped. The lambda
// holds the shared state, which keeps the platform alive until the lambda runs.
Status Window::setTitle(std::string title) const {
  auto& platform = *app_->platform;
  if (platform.onLoopThread()) return platform.setTitle(id_, title);
  platform.post([app = app_, id = id_, title = std::move(title)] {
    (void)app->platform->setTitle(id, title);
  });
  return success();
}

// Returns the first window that has a web view labelled `label`, but only when every web view of
// that window carries the window's own label. Any other label there gives nothing, and no further
// windows are searched.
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
PageRegistry& App::pages() const { return state_->pages; }

void App::emit(const std::string& event, const nlohmann::json& payload) const {
  state_->events.emit(*this, event, payload);
}

void App::emitTo(const std::string& target, const std::string& event,
                 const nlohmann::json& payload) const {
  state_->events.emitTo(*this, target, event, payload);
}

std::span<const std::string> App::registeredProtocols() const {
  return state_->registeredProtocols;
}

// A FatalError is kept as thrown. Any other exception becomes one built from its message, or from
// a fixed text for non-standard throws, located here. Only the first is kept, because a pending
// one makes later calls return before running `body`.
void App::guard(const std::function<void()>& body) const {
  if (state_->pendingFatal) return;
  try {
    body();
  } catch (const FatalError& error) {
    state_->pendingFatal = error;
  } catch (const std::exception& error) {
    state_->pendingFatal = FatalError(error.what(), std::source_location::current());
  } catch (...) {
    state_->pendingFatal = FatalError("an unknown exception", std::source_location::current());
  }
}

std::function<void()> App::callback(std::function<void(const App&)> body) const {
  // Captures a weak handle so the stored callback does not keep the state alive. Once the state
  // has gone, the callback does nothing.
  return [weak = weak(), body = std::move(body)] {
    if (auto app = weak.lock()) app->guard([&] { body(*app); });
  };
}

WeakApp App::weak() const { return WeakApp(state_); }

std::optional<App> WeakApp::lock() const {
  if (auto state = state_.lock()) return App(std::move(state));
  return std::nullopt;
}

}  // namespace shell
