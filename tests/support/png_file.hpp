#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace test_support {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

// A PNG file's IHDR fields and the types of all its chunks in file order.
// A file without the PNG signature or with a truncated chunk throws.
struct PngLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 0;
  std::uint8_t colourType = 0;
  std::uint8_t interlace = 0;
  std::vector<std::string> chunkTypes;
};
PngLayout readPngLayout(std::span<const std::uint8_t> png);

// A PNG decoded by libpng to 8-bit RGBA with straight alpha.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};
RgbaImage decodePng(std::span<const std::uint8_t> png);

}  // namespace test_support
