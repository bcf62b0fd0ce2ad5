// Making, checking and writing into the bridge script the per-process call mark.
#include "shell/bridge/bridge_mark.hpp"

#include <unistd.h>

#include <array>
#include <cstdint>

#include "shell/runtime/fatal.hpp"

namespace shell::bridge {

namespace {

// Where the bridge script's text takes the mark.
constexpr std::string_view kPlaceholder = "@TOLVARK_BRIDGE_MARK@";

// 32 random bytes, which become 64 lower-case hexadecimal characters, so every generated mark has
// the same length.
constexpr std::size_t kMarkBytes = 32;

}  // namespace

BridgeMark BridgeMark::generate() {
  std::array<std::uint8_t, kMarkBytes> bytes{};
  // getentropy returns nonzero on failure, and without random bytes no mark can be made, so the
  // process stops.
  if (getentropy(bytes.data(), bytes.size()) != 0) fail("the system's random source failed");
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    // High nibble first, so the byte 0xa7 becomes "a7".
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0xf]);
  }
  return BridgeMark(std::move(text));
}

bool BridgeMark::matches(std::string_view sent) const {
  // Every generated mark is 64 characters long, so returning early on a length mismatch only
  // reveals the fixed length.
  if (sent.size() != text_.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < sent.size(); ++i)
    difference |= static_cast<unsigned char>(sent[i] ^ text_[i]);
  return difference == 0;
}

std::string BridgeMark::markScript(std::string_view script) const {
  std::size_t at = script.find(kPlaceholder);
  // Searching again from one past the first match finds a second copy; no placeholder and two
  // placeholders are both fatal.
  if (at == std::string_view::npos || script.find(kPlaceholder, at + 1) != std::string_view::npos)
    fail("the bridge script must hold the mark's placeholder once");
  std::string marked(script);
  marked.replace(at, kPlaceholder.size(), text_);
  return marked;
}

}  // namespace shell::bridge
