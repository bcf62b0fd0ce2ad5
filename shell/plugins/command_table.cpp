/*
 * Finds the entry whose name equals the call's command and runs its handler; the first match wins,
 * and no match gives nothing.
 */
#include "shell/plugins/command_table.hpp"

#include <algorithm>

namespace shell {

std::optional<CommandResult> dispatch(std::span<const CommandEntry> table, Invocation& call) {
  auto entry = std::ranges::find(table, std::string_view(call.command), &CommandEntry::name);
  if (entry == table.end()) return std::nullopt;
  return entry->handler(call);
}

}  // namespace shell
