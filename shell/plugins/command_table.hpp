#pragma once

// A plugin's commands as data: each name with the function that answers it.

#include <optional>
#include <span>
#include <string_view>

#include "shell/plugin.hpp"

namespace shell {

struct CommandEntry {
  std::string_view name;
  CommandResult (*handler)(Invocation& call);
};

// Runs the command the call names; nothing when the table has no such name.
std::optional<CommandResult> dispatch(std::span<const CommandEntry> table, Invocation& call);

}  // namespace shell
