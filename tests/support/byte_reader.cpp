/*
 * ByteReader keeps a view of the bytes and one offset that every read advances. Every read goes
 * through take, which, together with seek, does all the bounds checking.
 */
#include "tests/support/byte_reader.hpp"

#include <stdexcept>

namespace test_support {

std::span<const std::uint8_t> ByteReader::take(std::size_t count) {
  // This compares against the bytes left rather than offset plus count, so a huge count cannot
  // wrap. With 10 bytes at offset 8, a count of 3 throws and the offset stays 8.
  if (count > bytes_.size() - offset_) {
    throw std::runtime_error("read of " + std::to_string(count) + " bytes at offset " +
                             std::to_string(offset_) + " passes the end of " +
                             std::to_string(bytes_.size()) + " bytes");
  }
  auto out = bytes_.subspan(offset_, count);
  offset_ += count;
  return out;
}

std::uint8_t ByteReader::u8() { return take(1)[0]; }

std::uint16_t ByteReader::u16() {
  auto b = take(2);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ByteReader::u32() {
  auto b = take(4);
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
         std::uint32_t{b[3]} << 24;
}

std::uint32_t ByteReader::u32BigEndian() {
  auto b = take(4);
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 |
         std::uint32_t{b[3]};
}

std::string ByteReader::utf16Text() {
  std::size_t start = offset_;
  while (u16() != 0) {
  }
  // Taking 2 off the end leaves out the zero terminator, which the offset has already passed; a
  // text with no terminator throws in u16.
  return asciiFromUtf16(bytes_.subspan(start, offset_ - start - 2));
}

// Rounds up: offset 5 moves to 8, and 8 stays 8; a result past the end throws in seek.
void ByteReader::alignTo4() { seek((offset_ + 3) & ~std::size_t{3}); }

void ByteReader::seek(std::size_t offset) {
  if (offset > bytes_.size()) throw std::runtime_error("seek past the end");
  offset_ = offset;
}

std::string asciiFromUtf16(std::span<const std::uint8_t> littleEndianUnits) {
  if (littleEndianUnits.size() % 2 != 0) throw std::runtime_error("odd UTF-16 byte count");
  std::string out;
  for (std::size_t i = 0; i < littleEndianUnits.size(); i += 2) {
    unsigned unit = littleEndianUnits[i] | littleEndianUnits[i + 1] << 8;
    if (unit >= 0x80) throw std::runtime_error("non-ASCII UTF-16 code unit");
    out += static_cast<char>(unit);
  }
  return out;
}

}  // namespace test_support
