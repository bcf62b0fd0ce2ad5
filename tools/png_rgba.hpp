#pragma once

// One PNG decoder for the build tools and the tests: libpng's simplified
// reader, to 8-bit RGBA with straight alpha.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

struct PngRgba {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // The file itself holds 8-bit RGBA: nothing was converted.
  bool storedAsRgba = false;
  std::vector<std::uint8_t> pixels;
};

// Decodes `png` into `image`; the error text, or an empty text on success.
std::string decodePngRgba(std::span<const std::uint8_t> png, PngRgba& image);

}  // namespace tools
