/*
 * readPngLayout walks the chunk sequence with ByteReader and its big-endian lengths, taking IHDR
 * fields only from the first chunk. decodePng leaves pixel decoding to tools::decodePngRgba and
 * turns its error text into an exception.
 */
#include "tests/support/png_file.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/byte_reader.hpp"
#include "tools/png_rgba.hpp"

namespace test_support {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PngLayout readPngLayout(std::span<const std::uint8_t> png) {
  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ByteReader reader(png);
  if (!std::ranges::equal(reader.take(kSignature.size()), kSignature)) {
    throw std::runtime_error("no PNG signature");
  }
  PngLayout layout;
  // Each chunk: data length, type, data, CRC.
  while (!reader.atEnd()) {
    std::uint32_t length = reader.u32BigEndian();
    auto type = reader.take(4);
    // A reader bounded to the chunk data, so a short IHDR throws instead of reading into the next
    // chunk.
    ByteReader data(reader.take(length));
    // The CRC is skipped, not checked.
    reader.take(4);
    layout.chunkTypes.emplace_back(type.begin(), type.end());
    // An IHDR anywhere but first is listed but not read.
    if (layout.chunkTypes.size() == 1 && layout.chunkTypes[0] == "IHDR") {
      layout.width = data.u32BigEndian();
      layout.height = data.u32BigEndian();
      layout.bitDepth = data.u8();
      layout.colourType = data.u8();
      data.take(2);  // compression and filter methods
      layout.interlace = data.u8();
    }
  }
  return layout;
}

RgbaImage decodePng(std::span<const std::uint8_t> png) {
  tools::PngRgba image;
  // An empty error text means success.
  if (std::string error = tools::decodePngRgba(png, image); !error.empty())
    throw std::runtime_error("libpng: " + error);
  return {image.width, image.height, std::move(image.pixels)};
}

}  // namespace test_support
