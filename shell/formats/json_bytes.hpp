// A list of bytes as JSON text, written straight from the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace shell {

// The bytes as a JSON array of numbers, "[0,255,...]", without spaces.
std::string jsonByteList(std::span<const std::uint8_t> bytes);

// The most bytes that jsonByteList gives for `count` bytes.
constexpr std::size_t jsonByteListBound(std::size_t count) { return 4 * count + 2; }

}  // namespace shell
