#pragma once

// The wire form of a page's command call: a POST to
// tolvark-ipc://localhost/<percent-encoded full command name> whose body is
// the JSON object of the arguments.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell::bridge {

inline constexpr std::string_view kCallScheme = "tolvark-ipc";
inline constexpr std::string_view kCallAddress = "tolvark-ipc://localhost/";

inline constexpr std::size_t kMaxCommandNameBytes = 256;
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxJsonDepth = 128;

struct CallRequest {
  std::string command;  // the full name as sent
  nlohmann::json args;  // always an object
};

// Checks and decodes one request as the engine delivered it. The error's
// detail says which check failed. Never throws.
Result<CallRequest> decodeCallRequest(std::string_view method, std::string_view uri,
                                      std::string_view body);

}  // namespace shell::bridge
