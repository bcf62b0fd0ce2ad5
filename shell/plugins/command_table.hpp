// A plugin as a table of named commands and their shared state.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/app/plugin.hpp"

namespace shell {

// One command of a plugin: its name and what runs it, with the plugin's state.
template <class State>
struct Command {
  std::string_view name;
  CommandResult (*run)(State& state, Invocation& call);
};

// Runs the command of the table that the call names; nothing when none does.
template <class State>
std::optional<CommandResult> runCommand(std::span<const Command<State>> table, State& state,
                                        Invocation& call) {
  for (const auto& command : table) {
    if (command.name == call.command) return command.run(state, call);
  }
  return std::nullopt;
}

// A plugin that is its command table and the state its commands share.
template <class State>
class TablePlugin final : public Plugin {
 public:
  TablePlugin(std::string_view name, std::span<const Command<State>> commands)
      : name_(name), commands_(commands) {}

  std::string_view name() const override { return name_; }
  std::optional<CommandResult> invoke(Invocation& call) override {
    return runCommand(commands_, state_, call);
  }
  // A state that keeps things for pages lets go of an ended page's.
  void pageEnded(backend::PageId page) override {
    if constexpr (requires { state_.pageEnded(page); }) state_.pageEnded(page);
  }

 private:
  std::string_view name_;
  std::span<const Command<State>> commands_;
  State state_;  // loop thread only
};

}  // namespace shell
