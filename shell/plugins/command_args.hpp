#pragma once

// Reading a command's JSON arguments. Errors name the key and the command,
// so the page can tell what it sent wrong.

#include <optional>
#include <string>
#include <string_view>

#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell {

// The string under `key`; nothing when the key is absent or null.
Result<std::optional<std::string>> optionalStringArg(const Invocation& call, std::string_view key);

// The number under `key`, which must be present.
Result<double> requiredNumberArg(const Invocation& call, std::string_view key);

}  // namespace shell
