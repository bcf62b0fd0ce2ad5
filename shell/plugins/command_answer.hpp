// A command's answer as JSON from a value or the platform's result.
#pragma once

// Turning the platform's results into a command's answer: the value as JSON,
// or the error's text for the page.

#include <nlohmann/json.hpp>
#include <optional>

#include "shell/app/plugin.hpp"
#include "shell/plugins/geometry_json.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

template <class T>
nlohmann::json toJson(const T& value) {
  return value;
}

template <class T>
nlohmann::json toJson(const std::optional<T>& value) {
  return value ? toJson(*value) : nlohmann::json();
}

template <class T>
CommandResult answer(const T& value) {
  return toJson(value);
}

template <class T>
CommandResult answer(const Result<T>& result) {
  if (!result.ok()) return commandError(result.error().detail);
  return toJson(result.value());
}

inline CommandResult answer(const Status& status) {
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

}  // namespace shell
