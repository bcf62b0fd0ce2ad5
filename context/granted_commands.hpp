#pragma once

#include <span>
#include <string_view>

namespace tolvark {

// The commands of one plugin that the application grants, in byte order.
struct PluginCommands {
  std::string_view plugin;
  std::span<const std::string_view> commands;
};

// The granted commands by plugin; their full names come out in byte order.
std::span<const PluginCommands> grantedCommands();

}  // namespace tolvark
