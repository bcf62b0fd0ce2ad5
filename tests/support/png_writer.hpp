#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

// What goes into a PNG file written byte by byte, so that tests can make
// any header, colour type, bit depth or interlacing they need.
struct PngParts {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;      // Adam7; needs whole bytes per pixel
  // The image's scanlines without filter bytes, samples packed as PNG packs
  // them; one entry per row, top to bottom.
  std::vector<std::vector<std::uint8_t>> rows{};
  std::vector<std::uint8_t> palette{};       // PLTE: RGB triples; none when empty
  std::vector<std::uint8_t> transparency{};  // tRNS; none when empty
};

// A complete PNG file: signature, IHDR, PLTE and tRNS when given, one IDAT
// (zlib stream of stored blocks), IEND.
std::vector<std::uint8_t> writePng(const PngParts& parts);

}  // namespace test_support
