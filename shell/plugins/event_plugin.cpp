// The "event" plugin: pages listen for named events and emit them to every
// window or to one target, through the application's event bus.

#include <array>
#include <string>

#include "shell/app/app.hpp"
#include "shell/app/event_bus.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/event_name.hpp"

namespace shell {

namespace {

nlohmann::json payload(Invocation& call) {
  auto it = call.args.find("payload");
  return it == call.args.end() ? nlohmann::json() : *it;
}

CommandResult listen(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  auto handler = argument<std::uint32_t>(call.args, "handler");
  if (!app.events().listen(call.window, event, handler)) {
    return commandError("too many event listeners in this window");
  }
  return nlohmann::json(handler);
}

CommandResult unlisten(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  auto handler = argument<std::uint32_t>(call.args, "eventId");
  app.events().unlisten(call.window, event, handler);
  return nlohmann::json();
}

CommandResult emit(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  app.emit(event, payload(call));
  return nlohmann::json();
}

CommandResult emitTo(const App& app, Invocation& call) {
  auto target = argument<std::string>(call.args, "target");
  auto event = eventNameArgument(call.args);
  app.emitTo(target, event, payload(call));
  return nlohmann::json();
}

const std::array<Command<const App>, 4> kCommands = {{
    {"emit", emit},
    {"emit_to", emitTo},
    {"listen", listen},
    {"unlisten", unlisten},
}};

class EventPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "event"; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    return runCommand<const App>(kCommands, call.app, call);
  }
};

}  // namespace

std::unique_ptr<Plugin> makeEventPlugin() { return std::make_unique<EventPlugin>(); }

}  // namespace shell
