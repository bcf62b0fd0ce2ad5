#pragma once

// A reader of compiled Windows resource files (.res), enough to check one.
//
// A .res file is a run of entries, each starting on a four-byte boundary:
//   u32 data size, u32 header size,
//   type and name: each either 0xFFFF followed by a u16 number, or a
//     NUL-terminated UTF-16 text; then padding to four bytes,
//   u32 data version, u16 memory flags, u16 language, u32 version,
//   u32 characteristics, then the data.
// The first entry is an empty marker (type 0, name 0, no data).

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace test_support {

// A resource type or name: a number or a text.
using ResourceKey = std::variant<std::uint16_t, std::string>;

struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

// The entries after the marker; a malformed file throws std::runtime_error.
std::vector<ResourceEntry> readResourceFile(std::span<const std::uint8_t> file);

// A node of a version-information tree (resource type 16). Each node, on a
// four-byte boundary: u16 length (of the node with its children), u16 value
// length (in UTF-16 units for text, else bytes), u16 type (1 text, 0 binary),
// the NUL-terminated UTF-16 key, padding, the value, padding, the children.
struct VersionNode {
  std::string key;
  bool isText = false;
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;
};
VersionNode readVersionInfo(std::span<const std::uint8_t> data);

// A text node's value without its terminating NUL.
std::string versionText(const VersionNode& node);

// The fixed part of a version block: thirteen u32 values.
struct FixedFileInfo {
  std::uint32_t signature = 0;
  std::uint32_t structureVersion = 0;
  std::uint32_t fileVersionHigh = 0;
  std::uint32_t fileVersionLow = 0;
  std::uint32_t productVersionHigh = 0;
  std::uint32_t productVersionLow = 0;
  std::uint32_t flagsMask = 0;
  std::uint32_t flags = 0;
  std::uint32_t operatingSystem = 0;
  std::uint32_t fileType = 0;
  std::uint32_t fileSubtype = 0;
  std::uint32_t dateHigh = 0;
  std::uint32_t dateLow = 0;
};
FixedFileInfo readFixedFileInfo(std::span<const std::uint8_t> value);

// An icon group (resource type 14): u16 reserved, u16 type, u16 count, then
// per image: u8 width, u8 height, u8 colour count, u8 reserved, u16 planes,
// u16 bits per pixel, u32 image size, u16 icon resource number.
struct IconGroupEntry {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::uint8_t colourCount = 0;
  std::uint8_t reserved = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t bytes = 0;
  std::uint16_t iconId = 0;
};
struct IconGroup {
  std::uint16_t reserved = 0;
  std::uint16_t type = 0;
  std::vector<IconGroupEntry> entries;
};
IconGroup readIconGroup(std::span<const std::uint8_t> data);

}  // namespace test_support
