// A list of bytes as JSON text, from a table of each byte's digits.
#include "shell/formats/json_bytes.hpp"

#include <array>
#include <cstring>

namespace shell {

namespace {

// A byte's digits and a comma, in four characters, and how many of them count.
struct ByteText {
  std::array<char, 4> text{};
  std::uint8_t size = 0;
};

constexpr std::array<ByteText, 256> byteTexts() {
  std::array<ByteText, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    ByteText& entry = table[value];
    if (value >= 100) entry.text[entry.size++] = static_cast<char>('0' + value / 100);
    if (value >= 10) entry.text[entry.size++] = static_cast<char>('0' + value / 10 % 10);
    entry.text[entry.size++] = static_cast<char>('0' + value % 10);
    entry.text[entry.size++] = ',';
  }
  return table;
}

constexpr std::array<ByteText, 256> kByteTexts = byteTexts();

}  // namespace

std::string jsonByteList(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return "[]";
  std::size_t size = 1;  // "[", then each byte with its comma; the last comma is the "]"
  for (std::uint8_t byte : bytes) size += kByteTexts[byte].size;
  // Room to copy a whole entry at the last byte.
  std::string text(size + kByteTexts[0].text.size(), '\0');
  char* out = text.data();
  *out++ = '[';
  for (std::uint8_t byte : bytes) {
    const ByteText& entry = kByteTexts[byte];
    std::memcpy(out, entry.text.data(), entry.text.size());
    out += entry.size;
  }
  out[-1] = ']';
  text.resize(size);
  return text;
}

}  // namespace shell
