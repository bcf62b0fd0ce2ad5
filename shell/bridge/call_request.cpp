// Checking and decoding a call's address and arguments.
#include "shell/bridge/call_request.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace shell::bridge {

namespace {

// Every refusal from this file carries the kind "BridgeError", and its detail names the check that
// failed.
Error refused(std::string detail) { return Error{"BridgeError", std::move(detail)}; }

// Accepts both cases, so "%2f" and "%2F" decode to the same byte.
std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Excludes space, control characters and DEL; bytes of 0x80 and above fail as well, whether char
// is signed (negative) or unsigned (at least 0x7f).
bool printableAscii(char c) { return c > 0x20 && c < 0x7f; }

Result<std::string> decodeCommandName(std::string_view encoded) {
  if (encoded.empty()) return refused("the call names no command");
  std::string name;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    // The test runs on the raw character before any decoding, so an escaped "%2F" becomes '/' and
    // stays part of the name.
    if (c == '/' || c == '?' || c == '#') {
      return refused("the call address holds more than a percent-encoded command name");
    }
    if (c == '%') {
      // Both digits must exist: in "a%41" (size 4) at i=1, 3 < 4 holds, and the escape decodes to
      // 'A'.
      auto high = i + 2 < encoded.size() ? hexDigit(encoded[i + 1]) : std::nullopt;
      auto low = i + 2 < encoded.size() ? hexDigit(encoded[i + 2]) : std::nullopt;
      if (!high || !low) return refused("the command name holds a malformed percent escape");
      c = static_cast<char>(*high * 16 + *low);
      // Skips the two digits just read; the loop's own ++i then moves past the escape.
      i += 2;
    }
    if (!printableAscii(c))
      return refused("the command name holds a character that is not printable ASCII");
    name.push_back(c);
    // The limit counts decoded bytes, so an escape counts as one byte, and the 257th byte is
    // refused.
    if (name.size() > kMaxCommandNameBytes) {
      return refused("the command name is longer than " + std::to_string(kMaxCommandNameBytes) +
                     " bytes");
    }
  }
  return name;
}

// The deepest nesting of arrays and objects, counted outside strings, so that
// the parser is never handed a document that would exhaust the stack.
std::size_t nestingDepth(std::string_view text) {
  // For "[{}]", depth rises to 1 and then 2 and falls back, so the deepest level is 2.
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skipping the escaped character keeps \" from ending the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Result<std::string> decodeCallAddress(std::string_view method, std::string_view uri) {
  if (method != "POST") return refused("a call must be a POST request, not " + std::string(method));
  if (!uri.starts_with(kCallAddress))
    return refused("the call was not sent to " + std::string(kCallAddress));
  // Everything after the fixed prefix is the encoded name; a bare prefix gives an empty name,
  // which is refused.
  return decodeCommandName(uri.substr(kCallAddress.size()));
}

Result<nlohmann::json> decodeCallArguments(std::string_view body) {
  // Size comes first, so no scan runs over an oversized body.
  if (body.size() > kMaxBodyBytes) {
    return refused("the call's arguments are larger than " + std::to_string(kMaxBodyBytes) +
                   " bytes");
  }
  // The parser takes a NUL byte for the end of its input; JSON holds none.
  if (body.find('\0') != std::string_view::npos)
    return refused("the call's arguments are not valid JSON");
  // The nesting scan happens before parsing, so the parser never sees a document nested too
  // deeply.
  if (nestingDepth(body) > kMaxJsonDepth) {
    return refused("the call's arguments nest deeper than " + std::to_string(kMaxJsonDepth) +
                   " levels");
  }
  // With exceptions disabled, bad JSON gives a discarded value instead of throwing.
  nlohmann::json args = nlohmann::json::parse(body, nullptr, false);
  if (args.is_discarded()) return refused("the call's arguments are not valid JSON");
  // Valid JSON that is not an object, such as "[]" or "1", is refused.
  if (!args.is_object()) return refused("the call's arguments are not a JSON object");
  return args;
}

}  // namespace shell::bridge
