/*
 * Builds the grant table from the granted plugin commands, one key per command, each with one
 * grant for local pages only and for windows that match the label pattern.
 */
#include "context/command_grant_table.hpp"

#include "context/granted_commands.hpp"
#include "shell/runtime/fatal.hpp"

namespace tolvark {

shell::CommandGrantTable buildCommandGrantTable(std::string_view windowLabelPattern) {
  shell::CommandGrantTable table;
  for (const PluginCommands& group : grantedCommands()) {
    for (std::string_view command : group.commands) {
      // Keys take the form decideCall splits: plugin "window" and command "title" give
      // "plugin:window|title".
      std::string key = "plugin:" + std::string(group.plugin) + "|" + std::string(command);
      shell::CommandGrant grant;
      grant.context = shell::LocalContext{};
      // The pattern is compiled again for every command.
      grant.windows.push_back(shell::require(shell::compileGlob(windowLabelPattern)));
      std::vector<shell::CommandGrant> grants;
      grants.push_back(std::move(grant));
      // A list that the insert hands back is released here, with its grants.
      (void)table.insert(std::move(key), std::move(grants));
    }
  }
  return table;
}

}  // namespace tolvark
