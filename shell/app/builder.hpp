// What an application is made of before it runs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shell/app/plugin.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

class App;

// Called once, on the loop thread, after the configured windows exist.
using SetupCallback = std::function<Status(App&)>;

// Runs the application's own commands (names without the plugin prefix).
using CommandHandler = std::function<CommandResult(Invocation&)>;

// What an application is made of before it runs.
class Builder {
 public:
  // The shell's defaults: a set-up step that does nothing, a command handler
  // that knows no command, no plugin beside the shell's own.
  static Builder withDefaults();

  // Replaces the set-up step; the previous one is released.
  void setSetup(SetupCallback setup);
  // Adds a plugin, registered after the shell's built-in ones.
  void addPlugin(std::unique_ptr<Plugin> plugin);

  // Take the parts out of the builder, so each is used at most once.
  SetupCallback takeSetup();
  CommandHandler takeCommandHandler();
  std::vector<std::unique_ptr<Plugin>> takePlugins();

 private:
  Builder() = default;
  SetupCallback setup_;
  CommandHandler commandHandler_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace shell
