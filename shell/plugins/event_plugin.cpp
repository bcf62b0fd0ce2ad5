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

// An absent `payload` becomes JSON null, so emit and emit_to send null instead of failing.
nlohmann::json payload(Invocation& call) {
  auto it = call.args.find("payload");
  return it == call.args.end() ? nlohmann::json() : *it;
}

// Registers the handler number for the event under the calling window and page, and answers with
// that same number. A refused registration becomes the listener-limit error.
CommandResult listen(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  auto handler = argument<std::uint32_t>(call.args, "handler");
  if (!handler.ok()) return handler.error();
  if (!app.events().listen(call.window, call.page, event.value(), handler.value())) {
    return commandError("too many event listeners in this page");
  }
  return nlohmann::json(handler.value());
}

CommandResult unlisten(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  // Reads the handler number from `eventId`, the value that listen answered with, not from
  // `handler`.
  auto handler = argument<std::uint32_t>(call.args, "eventId");
  if (!handler.ok()) return handler.error();
  app.events().unlisten(call.page, event.value(), handler.value());
  return nlohmann::json();
}

CommandResult emit(const App& app, Invocation& call) {
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  app.emit(event.value(), payload(call));
  return nlohmann::json();
}

// Reads `target` before `event`, so a call that lacks both reports the target. The target text
// goes to App::emitTo as given.
CommandResult emitTo(const App& app, Invocation& call) {
  auto target = argument<std::string>(call.args, "target");
  if (!target.ok()) return target.error();
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  app.emitTo(target.value(), event.value(), payload(call));
  return nlohmann::json();
}

// Pairs each command name with its handler. Every handler gets the call's App as the shared state
// that invoke passes in.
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
