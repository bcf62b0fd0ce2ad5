/*
 * Parses compiled resource files and some structures inside their entries, each parser building a
 * ByteReader over the bytes it is given. readResourceFile reads entries until the reader is at its
 * end. For each entry it decodes the type and name with readKey and checks the declared header
 * size against the bytes read, and it drops the leading marker entry. readVersionInfo reads a
 * version tree by recursion in readVersionNode. versionText, readFixedFileInfo and readIconGroup
 * each decode one value. The checks shown throw std::runtime_error.
 */
#include "tests/support/resource_file.hpp"

#include <stdexcept>

#include "tests/support/byte_reader.hpp"

namespace test_support {

namespace {

ResourceKey readKey(ByteReader& reader) {
  std::size_t start = reader.offset();
  // When the first u16 is 0xFFFF, a number follows; otherwise the reader rewinds so that the text
  // is read from its first unit.
  if (reader.u16() == 0xFFFF) return reader.u16();
  reader.seek(start);
  return reader.utf16Text();
}

VersionNode readVersionNode(ByteReader& reader) {
  std::size_t start = reader.offset();
  std::uint16_t length = reader.u16();
  std::uint16_t valueLength = reader.u16();
  std::uint16_t type = reader.u16();
  if (type > 1) throw std::runtime_error("version node of unknown type " + std::to_string(type));
  // The length covers the node together with its children, so end bounds both the value and the
  // child loop.
  std::size_t end = start + length;
  VersionNode node;
  node.key = reader.utf16Text();
  node.isText = type == 1;
  reader.alignTo4();
  // A text length counts UTF-16 units, so 3 units take 6 bytes; a binary length already counts
  // bytes.
  auto value = reader.take(node.isText ? 2 * std::size_t{valueLength} : valueLength);
  node.value.assign(value.begin(), value.end());
  // The offset is rounded up to four before comparing, so trailing padding alone doesn't start a
  // child: offset 0x35 with end 0x38 rounds to 0x38 and the loop stops.
  while (((reader.offset() + 3) & ~std::size_t{3}) < end) {
    reader.alignTo4();
    node.children.push_back(readVersionNode(reader));
  }
  if (reader.offset() > end) throw std::runtime_error("version node overruns its length");
  // After the overrun check, seeking to end skips any padding that the length still covers.
  reader.seek(end);
  return node;
}

}  // namespace

std::vector<ResourceEntry> readResourceFile(std::span<const std::uint8_t> file) {
  ByteReader reader(file);
  std::vector<ResourceEntry> entries;
  // The first entry must be the marker; this flag sends that entry to the check rather than into
  // the result.
  bool marker = true;
  while (!reader.atEnd()) {
    std::size_t start = reader.offset();
    std::uint32_t dataSize = reader.u32();
    std::uint32_t headerSize = reader.u32();
    ResourceEntry entry;
    entry.type = readKey(reader);
    entry.name = readKey(reader);
    reader.alignTo4();
    reader.u32();  // data version
    reader.u16();  // memory flags
    entry.language = reader.u16();
    reader.u32();  // version
    reader.u32();  // characteristics
    // headerSize counts from the entry's start, so a name of another length or missing padding is
    // caught here.
    if (reader.offset() != start + headerSize) {
      throw std::runtime_error("resource header size does not match its fields");
    }
    auto data = reader.take(dataSize);
    // Entries start on four-byte boundaries, so the padding after the data is skipped before the
    // next size.
    reader.alignTo4();
    if (marker) {
      if (dataSize != 0 || entry.type != ResourceKey{std::uint16_t{0}}) {
        throw std::runtime_error("the file does not start with the empty marker entry");
      }
      marker = false;
      continue;
    }
    entry.data.assign(data.begin(), data.end());
    entries.push_back(std::move(entry));
  }
  return entries;
}

VersionNode readVersionInfo(std::span<const std::uint8_t> data) {
  ByteReader reader(data);
  return readVersionNode(reader);
}

std::string versionText(const VersionNode& node) {
  if (!node.isText) throw std::runtime_error("version node " + node.key + " is not text");
  std::span<const std::uint8_t> units(node.value);
  if (units.size() >= 2 && units[units.size() - 2] == 0 && units.back() == 0) {
    units = units.first(units.size() - 2);
  }
  return asciiFromUtf16(units);
}

FixedFileInfo readFixedFileInfo(std::span<const std::uint8_t> value) {
  // Any size other than thirteen u32 values is refused before anything is read.
  if (value.size() != 13 * 4) throw std::runtime_error("fixed file information is not 52 bytes");
  ByteReader reader(value);
  FixedFileInfo info;
  for (std::uint32_t* field :
       {&info.signature, &info.structureVersion, &info.fileVersionHigh, &info.fileVersionLow,
        &info.productVersionHigh, &info.productVersionLow, &info.flagsMask, &info.flags,
        &info.operatingSystem, &info.fileType, &info.fileSubtype, &info.dateHigh, &info.dateLow}) {
    *field = reader.u32();
  }
  return info;
}

IconGroup readIconGroup(std::span<const std::uint8_t> data) {
  ByteReader reader(data);
  IconGroup group;
  group.reserved = reader.u16();
  group.type = reader.u16();
  // count fixes how many 14-byte entries follow; bytes left over after them are refused.
  std::uint16_t count = reader.u16();
  for (std::uint16_t i = 0; i < count; ++i) {
    IconGroupEntry entry;
    entry.width = reader.u8();
    entry.height = reader.u8();
    entry.colourCount = reader.u8();
    entry.reserved = reader.u8();
    entry.planes = reader.u16();
    entry.bitCount = reader.u16();
    entry.bytes = reader.u32();
    entry.iconId = reader.u16();
    group.entries.push_back(entry);
  }
  if (!reader.atEnd()) throw std::runtime_error("icon group has bytes after its entries");
  return group;
}

}  // namespace test_support
