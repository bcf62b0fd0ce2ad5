// Checking event names.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/plugins/arguments.hpp"

namespace shell {

inline constexpr std::size_t kMaxEventNameBytes = 256;

inline bool validEventName(std::string_view name) {
  if (name.empty() || name.size() > kMaxEventNameBytes) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

// The `event` argument: an event name of 1 to 256 plain characters.
inline Result<std::string> eventNameArgument(const nlohmann::json& args) {
  auto name = argument<std::string>(args, "event");
  // A missing or mistyped `event` argument returns its own error unchanged. Only a string that is
  // present is checked for length and characters.
  if (!name.ok()) return name;
  if (!validEventName(name.value())) {
    return argumentError("invalid event name: use 1 to 256 letters, digits, '-', '/', ':' and '_'");
  }
  return name;
}

}  // namespace shell
