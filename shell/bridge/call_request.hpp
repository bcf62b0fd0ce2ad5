// The wire form of a page's command call: its address and body.
#pragma once

// The wire form of a page's command call: a POST to
// tolvark-ipc://localhost/<percent-encoded full command name> whose body is
// the JSON object of the arguments. The address is decoded first, on its
// own: a call can be refused on it and on its caller before its body is read.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "shell/runtime/result.hpp"

namespace shell::bridge {

inline constexpr std::string_view kCallAddress = "tolvark-ipc://localhost/";
inline constexpr std::string_view kCallScheme = kCallAddress.substr(0, kCallAddress.find(':'));

inline constexpr std::size_t kMaxCommandNameBytes = 256;
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxJsonDepth = 128;

// The full command name of a call, as sent, from its method and address.
// The error's detail says which check failed. Never throws.
Result<std::string> decodeCallAddress(std::string_view method, std::string_view uri);

// The arguments of a call from its body, at most kMaxBodyBytes plus one
// bytes of it: always a JSON object. Never throws.
Result<nlohmann::json> decodeCallArguments(std::string_view body);

}  // namespace shell::bridge
