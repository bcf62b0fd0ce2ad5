// The "webview" plugin: web-view queries and the inspector toggle.
#include "shell/plugins/webview_plugin.hpp"

#include <array>
#include <mutex>

#include "shell/app/app.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/plugins/call_target.hpp"
#include "shell/plugins/command_answer.hpp"
#include "shell/plugins/command_table.hpp"

namespace shell {

namespace {

using backend::WindowControl;

CommandResult allWebviews(WindowControl&, Invocation& call) {
  nlohmann::json webviews = nlohmann::json::array();
  // Each web view of each window in the registry's snapshot gives one {label, windowLabel} pair. A
  // window with no web views adds nothing.
  for (const auto& [id, entry] : call.app.windows().snapshot()) {
    for (const auto& label : entry.webviewLabels) {
      webviews.push_back({{"label", label}, {"windowLabel", entry.label}});
    }
  }
  return webviews;
}

// Operation is a WindowControl member function, called on the target web view's window. A bad
// `label` answers with just the detail of its error. answer turns the backend's result into the
// reply.
template <auto Operation>
CommandResult onWebview(WindowControl& windows, Invocation& call) {
  auto target = targetWebviewWindow(call);
  if (!target.ok()) return commandError(target.error().detail);
  return answer((windows.*Operation)(target.value()));
}

// runCommand passes the platform's WindowControl to whichever handler matches the command name.
const std::array<Command<WindowControl>, 4> kCommands{{
    {"get_all_webviews", &allWebviews},
    {"webview_position", &onWebview<&WindowControl::webviewPosition>},
    {"webview_size", &onWebview<&WindowControl::webviewSize>},
    {"internal_toggle_devtools", &onWebview<&WindowControl::toggleDevtools>},
}};

class WebviewPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "webview"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    // The commands get the platform's WindowControl as their shared state.
    return runCommand<WindowControl>(kCommands, call.app.platform(), call);
  }
};

}  // namespace

std::unique_ptr<Plugin> makeWebviewPlugin() { return std::make_unique<WebviewPlugin>(); }

}  // namespace shell
