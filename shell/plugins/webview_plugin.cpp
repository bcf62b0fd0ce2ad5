#include "shell/plugins/webview_plugin.hpp"

#include <array>
#include <mutex>

#include "shell/app.hpp"
#include "shell/app_state.hpp"
#include "shell/plugins/call_target.hpp"
#include "shell/plugins/command_answer.hpp"
#include "shell/plugins/command_table.hpp"

namespace shell {

namespace {

using backend::WindowControl;

CommandResult allWebviews(Invocation& call) {
  AppState& state = *call.app.state();
  std::lock_guard lock(state.registryLock);
  nlohmann::json webviews = nlohmann::json::array();
  for (const auto& [id, entry] : state.windows) {
    for (const auto& label : entry.webviewLabels) {
      webviews.push_back({{"label", label}, {"windowLabel", entry.label}});
    }
  }
  return webviews;
}

template <auto Operation>
CommandResult onWebview(Invocation& call) {
  auto window = targetWebviewWindow(call);
  if (!window.ok()) return commandError(window.error().detail);
  WindowControl& control = *call.app.state()->platform;
  return answer((control.*Operation)(window.value()));
}

const std::array<CommandEntry, 4> kCommands{{
    {"get_all_webviews", &allWebviews},
    {"webview_position", &onWebview<&WindowControl::webviewPosition>},
    {"webview_size", &onWebview<&WindowControl::webviewSize>},
    {"internal_toggle_devtools", &onWebview<&WindowControl::toggleDevtools>},
}};

class WebviewPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "webview"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    return dispatch(kCommands, call);
  }
};

}  // namespace

std::unique_ptr<Plugin> makeWebviewPlugin() { return std::make_unique<WebviewPlugin>(); }

}  // namespace shell
