/*
 * Builds PNG files byte by byte for tests, with nothing compressed or filtered, so every byte of
 * the output is predictable. writePng writes the signature and then the chunks IHDR, optional PLTE
 * and tRNS, one IDAT and IEND, each through putChunk, which puts the data length before the chunk
 * and a CRC after it. The IDAT data comes from scanlines, which puts filter byte 0 before each row
 * and, for Adam7, regroups the pixels into passes. zlibStored then wraps those bytes in stored
 * deflate blocks and ends them with an Adler-32 trailer.
 */
#include "tests/support/png_writer.hpp"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace test_support {

namespace {

// The chunk's CRC runs from its type to the end of its data.
std::uint32_t crcFrom(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  // Seeding with crc32(0, nullptr, 0) gives zlib's initial value, so the result is the CRC of
  // bytes[from, end) alone.
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), bytes.data() + from, static_cast<uInt>(bytes.size() - from)));
}

std::uint32_t adlerOf(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint32_t>(
      adler32(adler32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Most significant byte first, as PNG and zlib store integers: 0x0000010A is written as 00 00 01
  // 0A.
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Recorded before the type is inserted, so the CRC covers the type and the data but not the
  // length field.
  std::size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crcFrom(out, typeStart));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t offset = 0;
  // A do-while loop, so empty input still yields one final block of length zero.
  do {
    // The length field is 16 bits, so 70000 raw bytes become a block of 65535 bytes and a final
    // block of 4465.
    std::size_t length = std::min<std::size_t>(raw.size() - offset, 0xFFFF);
    bool last = offset + length == raw.size();
    // The final-block flag, with block type zero (stored).
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    // The ones' complement of the length follows the little-endian length, as stored blocks
    // require.
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
    offset += length;
  } while (offset < raw.size());
  putBigEndian(out, adlerOf(raw));
  return out;
}

std::size_t channels(std::uint8_t colourType) {
  switch (colourType) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    default:
      // Colour type 6 and any unlisted value count as four channels.
      return 4;
  }
}

// Filter type 0 before each scanline; for Adam7 the seven reduced images in turn.
std::vector<std::uint8_t> scanlines(const PngParts& parts) {
  std::vector<std::uint8_t> raw;
  if (!parts.interlaced) {
    for (const auto& row : parts.rows) {
      raw.push_back(0);
      raw.insert(raw.end(), row.begin(), row.end());
    }
    return raw;
  }
  // Pixels are copied whole bytes at a time, so packed sub-byte samples can't be regrouped into
  // passes.
  if (parts.bitDepth < 8) throw std::invalid_argument("interlacing needs whole bytes per pixel");
  // For example, RGB at 16 bits is 3 * 16 / 8 = 6 bytes per pixel.
  std::size_t pixelBytes = channels(parts.colourType) * parts.bitDepth / 8;
  constexpr std::array<std::array<std::uint32_t, 4>, 7> kPasses = {{
      {0, 0, 8, 8},
      {4, 0, 8, 8},
      {0, 4, 4, 8},
      {2, 0, 4, 4},
      {0, 2, 2, 4},
      {1, 0, 2, 2},
      {0, 1, 1, 2},
  }};
  for (const auto& [x0, y0, dx, dy] : kPasses) {
    // A pass with no columns adds no scanlines, not even filter bytes: with width 1, the passes
    // starting at x 4, 2 and 1 are skipped.
    if (x0 >= parts.width) continue;
    for (std::uint32_t y = y0; y < parts.height; y += dy) {
      raw.push_back(0);
      for (std::uint32_t x = x0; x < parts.width; x += dx) {
        auto pixel = parts.rows[y].begin() + x * pixelBytes;
        raw.insert(raw.end(), pixel, pixel + pixelBytes);
      }
    }
  }
  return raw;
}

}  // namespace

std::vector<std::uint8_t> writePng(const PngParts& parts) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBigEndian(header, parts.width);
  putBigEndian(header, parts.height);
  // Compression method and filter method are both 0, then comes the interlace flag.
  header.insert(header.end(), {parts.bitDepth, parts.colourType, 0, 0,
                               static_cast<std::uint8_t>(parts.interlaced ? 1 : 0)});
  putChunk(out, "IHDR", header);
  if (!parts.palette.empty()) putChunk(out, "PLTE", parts.palette);
  if (!parts.transparency.empty()) putChunk(out, "tRNS", parts.transparency);
  putChunk(out, "IDAT", zlibStored(scanlines(parts)));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace test_support
