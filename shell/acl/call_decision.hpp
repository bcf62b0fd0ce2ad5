// The pure decision for one call of a page, and the refusal texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl/access_gate.hpp"
#include "shell/acl/command_grant.hpp"
#include "shell/acl/origin.hpp"

namespace shell {

// What a plugin's command names start with: "plugin:<plugin>|<command>".
inline constexpr std::string_view kPluginPrefix = "plugin:";

// The shell's own command that serves the channel; always served.
inline constexpr std::string_view kChannelFetchCommand = "plugin:__channel__|fetch";

// The plugin that serves it.
inline constexpr std::string_view kChannelPluginName = kChannelFetchCommand.substr(
    kPluginPrefix.size(), kChannelFetchCommand.find('|') - kPluginPrefix.size());

// Where a page's command call goes, or why it is refused.
struct CallDecision {
  enum class Route { ApplicationCommand, ChannelFetch, Plugin, Refused };
  Route route = Route::Refused;
  std::string plugin;                       // Route::Plugin
  std::string command;                      // Plugin: command name; ApplicationCommand: name
  std::vector<const CommandGrant*> grants;  // the matching grants (Plugin)
  std::string refusal;                      // Route::Refused: the exact error text
};

// The refusal for a command that its handler does not know.
std::string commandNotFound(std::string_view name);

// Decides a call by its full name as sent, the calling window's and web
// view's labels and its origin. The caller holds the gate's lock around this call.
CallDecision decideCall(const AccessGate& gate, std::string_view fullName,
                        std::string_view windowLabel, std::string_view webviewLabel,
                        const Origin& origin,
                        const std::function<bool(std::string_view)>& pluginRegistered);

}  // namespace shell
