#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace test_support {

// Reads little- or big-endian integers from a byte buffer; reading past its
// end throws std::runtime_error.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
      : bytes_(bytes), offset_(offset) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::uint32_t u32BigEndian();
  std::span<const std::uint8_t> take(std::size_t count);
  // A NUL-terminated UTF-16 text, which must be ASCII.
  std::string utf16Text();
  // Moves to the next multiple of four from the buffer's start.
  void alignTo4();

  std::size_t offset() const { return offset_; }
  void seek(std::size_t offset);
  bool atEnd() const { return offset_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_;
};

// ASCII text from UTF-16 code units; any other code unit throws.
std::string asciiFromUtf16(std::span<const std::uint8_t> littleEndianUnits);

}  // namespace test_support
