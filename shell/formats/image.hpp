// An RGBA image, borrowed or owned pixels.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace shell {

// An RGBA image, 8 bits per channel, straight alpha, rows top to bottom.
// The pixels are borrowed constant data or an owned buffer.
struct Image {
  std::variant<std::span<const std::uint8_t>, std::vector<std::uint8_t>> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  std::span<const std::uint8_t> rgba() const {
    if (auto* borrowed = std::get_if<0>(&pixels)) return *borrowed;
    return std::get<1>(pixels);
  }
};

}  // namespace shell
