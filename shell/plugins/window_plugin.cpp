// The "window" plugin: window state queries, monitors, the maximise toggle.
#include "shell/plugins/window_plugin.hpp"

#include <array>
#include <mutex>

#include "shell/app/app.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/call_target.hpp"
#include "shell/plugins/command_answer.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/drag_region_script.hpp"
#include "shell/plugins/monitor_at_point.hpp"

namespace shell {

namespace {

using backend::WindowControl;
using backend::WindowId;
using backend::WindowState;

using Body = CommandResult (*)(WindowControl& windows, Invocation& call, WindowId target);

// Every command first settles its target, so that a bad `label` is an error
// for each of them alike.
template <Body Run>
CommandResult onTarget(WindowControl& windows, Invocation& call) {
  auto target = targetWindow(call);
  if (!target.ok()) return commandError(target.error().detail);
  return Run(windows, call, target.value());
}

// Operation is a WindowControl member that takes the target window, such as scaleFactor or
// windowTitle.
template <auto Query>
CommandResult windowQuery(WindowControl& windows, Invocation&, WindowId target) {
  return answer((windows.*Query)(target));
}

// The query takes no window, because monitors and the cursor are not tied to one. The target is
// still settled first, so a bad `label` fails here too.
template <auto Query>
CommandResult displayQuery(WindowControl& windows, Invocation&, WindowId) {
  return answer((windows.*Query)());
}

// The state is a template argument, so each is_* command is its own instantiation of this one
// function.
template <WindowState State>
CommandResult stateQuery(WindowControl& windows, Invocation&, WindowId target) {
  return answer(windows.windowState(target, State));
}

// The label of every registered window, from the registry's snapshot. The target is ignored.
CommandResult allWindows(WindowControl&, Invocation& call, WindowId) {
  nlohmann::json labels = nlohmann::json::array();
  for (const auto& [id, entry] : call.app.windows().snapshot()) labels.push_back(entry.label);
  return labels;
}

CommandResult monitorFromPoint(WindowControl& windows, Invocation& call, WindowId) {
  // Both coordinates are required numbers, and x is checked first. When no monitor holds the
  // point, toJson gets an empty optional.
  auto x = argument<double>(call.args, "x");
  if (!x.ok()) return x.error();
  auto y = argument<double>(call.args, "y");
  if (!y.ok()) return y.error();
  return toJson(monitorAtPoint(windows.availableMonitors(), x.value(), y.value()));
}

// Mobile notions with no meaning for a desktop window.
CommandResult none(WindowControl&, Invocation&, WindowId) { return nlohmann::json(); }

// Both states are read before anything changes, and an error reading either is answered as that
// error. A window that is not resizable or not maximizable is left alone, and the answer is JSON
// null.
CommandResult toggleMaximize(WindowControl& windows, Invocation&, WindowId target) {
  auto resizable = windows.windowState(target, WindowState::Resizable);
  if (!resizable.ok()) return answer(resizable);
  auto maximizable = windows.windowState(target, WindowState::Maximizable);
  if (!maximizable.ok()) return answer(maximizable);
  if (!resizable.value() || !maximizable.value()) return nlohmann::json();
  return answer(windows.toggleMaximize(target));
}

// There are 28 entries, and every one goes through onTarget, so each command settles its window
// first.
const std::array<Command<WindowControl>, 28> kCommands{{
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
    return runCommand<WindowControl>(kCommands, call.app.platform(), call);
  }
  // The drag-region script is the one page script this plugin gives.
  std::vector<std::string_view> pageScripts() const override { return {dragRegionScript}; }
};

}  // namespace

std::unique_ptr<Plugin> makeWindowPlugin() { return std::make_unique<WindowPlugin>(); }

}  // namespace shell
