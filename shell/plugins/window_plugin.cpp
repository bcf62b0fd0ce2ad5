#include "shell/plugins/window_plugin.hpp"

#include <array>
#include <mutex>

#include "shell/app.hpp"
#include "shell/app_state.hpp"
#include "shell/plugins/call_target.hpp"
#include "shell/plugins/command_answer.hpp"
#include "shell/plugins/command_args.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/drag_region_script.hpp"
#include "shell/plugins/monitor_at_point.hpp"

namespace shell {

namespace {

using backend::WindowControl;
using backend::WindowId;
using backend::WindowState;

WindowControl& control(const Invocation& call) { return *call.app.state()->platform; }

// Every command first settles its target, so that a bad `label` is an error
// for each of them alike.
template <CommandResult (*Body)(Invocation&, WindowId)>
CommandResult onTarget(Invocation& call) {
  auto window = targetWindow(call);
  if (!window.ok()) return commandError(window.error().detail);
  return Body(call, window.value());
}

template <auto Query>
CommandResult windowQuery(Invocation& call, WindowId window) {
  return answer((control(call).*Query)(window));
}

template <auto Query>
CommandResult displayQuery(Invocation& call, WindowId) {
  return answer((control(call).*Query)());
}

template <WindowState State>
CommandResult stateQuery(Invocation& call, WindowId window) {
  return answer(control(call).windowState(window, State));
}

CommandResult allWindows(Invocation& call, WindowId) {
  AppState& state = *call.app.state();
  std::lock_guard lock(state.registryLock);
  nlohmann::json labels = nlohmann::json::array();
  for (const auto& [id, entry] : state.windows) labels.push_back(entry.label);
  return labels;
}

CommandResult monitorFromPoint(Invocation& call, WindowId) {
  auto x = requiredNumberArg(call, "x");
  if (!x.ok()) return commandError(x.error().detail);
  auto y = requiredNumberArg(call, "y");
  if (!y.ok()) return commandError(y.error().detail);
  return toJson(monitorAtPoint(control(call).availableMonitors(), x.value(), y.value()));
}

// Mobile notions with no meaning for a desktop window.
CommandResult none(Invocation&, WindowId) { return nlohmann::json(); }

CommandResult toggleMaximize(Invocation& call, WindowId window) {
  WindowControl& windows = control(call);
  auto resizable = windows.windowState(window, WindowState::Resizable);
  if (!resizable.ok()) return answer(resizable);
  auto maximizable = windows.windowState(window, WindowState::Maximizable);
  if (!maximizable.ok()) return answer(maximizable);
  if (!resizable.value() || !maximizable.value()) return nlohmann::json();
  return answer(windows.toggleMaximize(window));
}

const std::array<CommandEntry, 28> kCommands{{
    {"get_all_windows", &onTarget<allWindows>},
    {"scale_factor", &onTarget<windowQuery<&WindowControl::scaleFactor>>},
    {"inner_position", &onTarget<windowQuery<&WindowControl::innerPosition>>},
    {"outer_position", &onTarget<windowQuery<&WindowControl::outerPosition>>},
    {"inner_size", &onTarget<windowQuery<&WindowControl::innerSize>>},
    {"outer_size", &onTarget<windowQuery<&WindowControl::outerSize>>},
    {"is_fullscreen", &onTarget<stateQuery<WindowState::Fullscreen>>},
    {"is_minimized", &onTarget<stateQuery<WindowState::Minimized>>},
    {"is_maximized", &onTarget<stateQuery<WindowState::Maximized>>},
    {"is_focused", &onTarget<stateQuery<WindowState::Focused>>},
    {"is_decorated", &onTarget<stateQuery<WindowState::Decorated>>},
    {"is_resizable", &onTarget<stateQuery<WindowState::Resizable>>},
    {"is_maximizable", &onTarget<stateQuery<WindowState::Maximizable>>},
    {"is_minimizable", &onTarget<stateQuery<WindowState::Minimizable>>},
    {"is_closable", &onTarget<stateQuery<WindowState::Closable>>},
    {"is_visible", &onTarget<stateQuery<WindowState::Visible>>},
    {"is_enabled", &onTarget<stateQuery<WindowState::Enabled>>},
    {"is_always_on_top", &onTarget<stateQuery<WindowState::AlwaysOnTop>>},
    {"title", &onTarget<windowQuery<&WindowControl::windowTitle>>},
    {"current_monitor", &onTarget<windowQuery<&WindowControl::currentMonitor>>},
    {"primary_monitor", &onTarget<displayQuery<&WindowControl::primaryMonitor>>},
    {"available_monitors", &onTarget<displayQuery<&WindowControl::availableMonitors>>},
    {"monitor_from_point", &onTarget<monitorFromPoint>},
    {"cursor_position", &onTarget<displayQuery<&WindowControl::cursorPosition>>},
    {"theme", &onTarget<windowQuery<&WindowControl::theme>>},
    {"activity_name", &onTarget<none>},
    {"scene_identifier", &onTarget<none>},
    {"internal_toggle_maximize", &onTarget<toggleMaximize>},
}};

class WindowPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "window"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    return dispatch(kCommands, call);
  }
  std::vector<std::string_view> pageScripts() const override { return {dragRegionScript}; }
};

}  // namespace

std::unique_ptr<Plugin> makeWindowPlugin() { return std::make_unique<WindowPlugin>(); }

}  // namespace shell
