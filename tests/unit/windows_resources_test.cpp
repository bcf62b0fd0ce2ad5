// Checks the compiled Windows resources against the icon files, the default
// window icon and the values the executable must carry.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "context/default_window_icon.hpp"
#include "tests/support/png_file.hpp"
#include "tests/support/resource_file.hpp"

namespace {

using test_support::ResourceEntry;
using test_support::ResourceKey;
using test_support::VersionNode;

// Numeric resource type ids as stored in the compiled file; data() looks entries up by a type and
// a numeric name.
constexpr std::uint16_t kIconType = 3;
constexpr std::uint16_t kIconGroupType = 14;
constexpr std::uint16_t kVersionType = 16;
constexpr std::uint16_t kManifestType = 24;
constexpr std::uint16_t kApplicationIconId = 32512;
// Every entry in the file must carry this language id.
constexpr std::uint16_t kEnglishUnitedStates = 1033;

// The icon group's images in directory order.
struct IconImage {
  // Side length of the PNG in pixels, checked against the image's own header.
  std::uint32_t pixels;
  std::uint8_t directorySide;  // 0 stands for 256
  const char* file;
};
// Row i holds icon id i + 1. The 32 by 32 image comes first, so id 1 is the image later compared
// with the default window icon.
constexpr std::array<IconImage, 6> kIconImages = {{
    {32, 32, "32x32.png"},
    {16, 16, "16x16.png"},
    {24, 24, "24x24.png"},
    {48, 48, "48x48.png"},
    {64, 64, "64x64.png"},
    {256, 0, "256x256.png"},
}};

std::filesystem::path sourcePath(const std::string& relative) {
  // TOLVARK_SOURCE_DIR is a build-time macro for the source root; the icon and manifest files are
  // read relative to it.
  return std::filesystem::path(TOLVARK_SOURCE_DIR) / relative;
}

class WindowsResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty TOLVARK_RESOURCE_FILE means the build made no resource file, so every test in this
    // fixture is skipped instead of failing.
    if (std::string_view(TOLVARK_RESOURCE_FILE).empty()) {
      GTEST_SKIP() << "the build was configured without x86_64-w64-mingw32-windres, "
                      "so there is no compiled resource file to check";
    }
    // The whole file is parsed once per test into entries_, and every lookup below scans this
    // list.
    entries_ = test_support::readResourceFile(test_support::readFileBytes(TOLVARK_RESOURCE_FILE));
  }

  // A linear search for the first entry with this numeric type and name. A missing pair throws
  // with both numbers in the message, so the test fails instead of reading an empty buffer.
  const std::vector<std::uint8_t>& data(std::uint16_t type, std::uint16_t name) const {
    for (const ResourceEntry& entry : entries_) {
      if (entry.type == ResourceKey{type} && entry.name == ResourceKey{name}) return entry.data;
    }
    throw std::runtime_error("no resource " + std::to_string(type) + "/" + std::to_string(name));
  }

  std::vector<ResourceEntry> entries_;
};

// Bounds-checked child access: an index out of range throws with the parent's key instead of
// reading past the vector.
const VersionNode& child(const VersionNode& node, std::size_t index) {
  if (index >= node.children.size()) {
    throw std::runtime_error(node.key + " has no child " + std::to_string(index));
  }
  return node.children[index];
}

// An XML opening tag: element name and attributes.
using Tag = std::pair<std::string, std::map<std::string, std::string>>;

// Lists the opening tags in document order, each with its attributes. The tag regex needs a letter
// right after "<", so closing tags, the XML declaration and comments are skipped. The attribute
// regex takes name="value" pairs from the rest of the tag, so a self-closing slash is ignored. A
// repeated attribute name keeps its last value.
std::vector<Tag> openingTags(const std::string& xml) {
  const std::regex tag(R"re(<([A-Za-z][\w.:-]*)([^>]*)>)re");
  const std::regex attribute(R"re(([\w:]+)="([^"]*)")re");
  std::vector<Tag> tags;
  for (std::sregex_iterator t(xml.begin(), xml.end(), tag), end; t != end; ++t) {
    Tag& out = tags.emplace_back((*t)[1], std::map<std::string, std::string>{});
    const std::string attributes = (*t)[2];
    for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a) {
      out.second[(*a)[1]] = (*a)[2];
    }
  }
  return tags;
}

std::vector<std::string> childKeys(const VersionNode& node) {
  std::vector<std::string> keys;
  for (const VersionNode& c : node.children) keys.push_back(c.key);
  return keys;
}

TEST_F(WindowsResources, HoldExactlyTheVersionIconsAndManifestInEnglishUnitedStates) {
  std::set<std::pair<ResourceKey, ResourceKey>> found;
  for (const ResourceEntry& entry : entries_) {
    EXPECT_EQ(entry.language, kEnglishUnitedStates);
    // Duplicate pairs would collapse in the set, which is why the number of entries is also
    // compared below.
    found.emplace(entry.type, entry.name);
  }
  std::set<std::pair<ResourceKey, ResourceKey>> expected = {{kIconGroupType, kApplicationIconId},
                                                            {kVersionType, std::uint16_t{1}},
                                                            {kManifestType, std::uint16_t{1}}};
  // The icon images take ids 1 to 6, one for each row of kIconImages.
  for (std::uint16_t id = 1; id <= kIconImages.size(); ++id) expected.emplace(kIconType, id);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(entries_.size(), expected.size());
}

TEST_F(WindowsResources, VersionBlockFixedPart) {
  VersionNode root = test_support::readVersionInfo(data(kVersionType, 1));
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  EXPECT_FALSE(root.isText);
  test_support::FixedFileInfo info = test_support::readFixedFileInfo(root.value);
  EXPECT_EQ(info.signature, 0xFEEF04BDu);
  EXPECT_EQ(info.structureVersion, 0x00010000u);
  // 0.0.1.0: high word 0.0, low word 1.0.
  EXPECT_EQ(info.fileVersionHigh, 0x00000000u);
  EXPECT_EQ(info.fileVersionLow, 0x00010000u);
  EXPECT_EQ(info.productVersionHigh, 0x00000000u);
  EXPECT_EQ(info.productVersionLow, 0x00010000u);
  EXPECT_EQ(info.flagsMask, 0x3Fu);
  EXPECT_EQ(info.flags, 0u);
  EXPECT_EQ(info.operatingSystem, 0x40004u);
  EXPECT_EQ(info.fileType, 1u);
  EXPECT_EQ(info.fileSubtype, 0u);
  EXPECT_EQ(info.dateHigh, 0u);
  EXPECT_EQ(info.dateLow, 0u);
}

TEST_F(WindowsResources, VersionBlockStringsAndTranslation) {
  VersionNode root = test_support::readVersionInfo(data(kVersionType, 1));
  // ASSERT stops the test if the layout differs, because child() below picks nodes by position.
  ASSERT_EQ(childKeys(root), (std::vector<std::string>{"StringFileInfo", "VarFileInfo"}));

  const VersionNode& strings = child(root, 0);
  // A single string table is expected, and its children are the key and text pairs.
  ASSERT_EQ(childKeys(strings), std::vector<std::string>{"000004b0"});
  std::vector<std::pair<std::string, std::string>> table;
  for (const VersionNode& entry : child(strings, 0).children) {
    // Each string entry must be a leaf; its text is read with versionText.
    EXPECT_TRUE(entry.children.empty()) << entry.key;
    table.emplace_back(entry.key, test_support::versionText(entry));
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"CompanyName", "Tolvark Contributors"},
      {"FileDescription", "Tolvark"},
      {"FileVersion", "0.0.1"},
      {"ProductName", "Tolvark"},
      {"ProductVersion", "0.0.1"},
  };
  // Comparing vectors also fixes the order in which the strings are stored.
  EXPECT_EQ(table, expected);

  const VersionNode& variables = child(root, 1);
  ASSERT_EQ(childKeys(variables), std::vector<std::string>{"Translation"});
  const VersionNode& translation = child(variables, 0);
  EXPECT_FALSE(translation.isText);
  // Language 0x0000 and code page 0x04B0, two little-endian u16 values.
  EXPECT_EQ(translation.value, (std::vector<std::uint8_t>{0x00, 0x00, 0xB0, 0x04}));
}

TEST_F(WindowsResources, IconGroupListsTheSixPngImagesInOrder) {
  test_support::IconGroup group =
      test_support::readIconGroup(data(kIconGroupType, kApplicationIconId));
  EXPECT_EQ(group.reserved, 0);
  EXPECT_EQ(group.type, 1);
  // ASSERT because the loop below indexes the entries up to the table's size.
  ASSERT_EQ(group.entries.size(), kIconImages.size());
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImage& want = kIconImages[i];
    const test_support::IconGroupEntry& entry = group.entries[i];
    SCOPED_TRACE(want.file);
    std::vector<std::uint8_t> file = test_support::readFileBytes(sourcePath("icons/") / want.file);
    EXPECT_EQ(entry.width, want.directorySide);
    EXPECT_EQ(entry.height, want.directorySide);
    EXPECT_EQ(entry.colourCount, 0);
    EXPECT_EQ(entry.reserved, 0);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, 32);
    // The directory's byte count must equal the PNG file's size, since the image is stored
    // unchanged.
    EXPECT_EQ(entry.bytes, file.size());
    EXPECT_EQ(entry.iconId, i + 1);

    const std::vector<std::uint8_t>& image = data(kIconType, static_cast<std::uint16_t>(i + 1));
    EXPECT_EQ(image, file);
    test_support::PngLayout layout = test_support::readPngLayout(image);
    EXPECT_EQ(layout.width, want.pixels);
    EXPECT_EQ(layout.height, want.pixels);
    EXPECT_EQ(layout.bitDepth, 8);
    EXPECT_EQ(layout.colourType, 6);
    EXPECT_EQ(layout.interlace, 0);
    EXPECT_EQ(layout.chunkTypes.front(), "IHDR");
    EXPECT_EQ(layout.chunkTypes.back(), "IEND");
    std::set<std::string> kinds(layout.chunkTypes.begin(), layout.chunkTypes.end());
    // Only these three chunk types may appear, so the PNG holds no other chunk.
    EXPECT_EQ(kinds, (std::set<std::string>{"IHDR", "IDAT", "IEND"}));
  }
}

TEST_F(WindowsResources, FirstIconImageDecodesToTheDefaultWindowIcon) {
  // Id 1 is the 32 by 32 image; decoded, it must match the built-in default icon in size and in
  // every RGBA byte.
  test_support::RgbaImage decoded = test_support::decodePng(data(kIconType, 1));
  shell::Image icon = tolvark::defaultWindowIcon();
  EXPECT_EQ(decoded.width, icon.width);
  EXPECT_EQ(decoded.height, icon.height);
  EXPECT_TRUE(std::ranges::equal(decoded.pixels, icon.rgba()));
}

TEST_F(WindowsResources, ManifestRequestsOnlyCommonControlsSix) {
  const std::vector<std::uint8_t>& bytes = data(kManifestType, 1);
  // The manifest is stored byte for byte as the source file, and its size is pinned, so any edit
  // to the file shows up here.
  EXPECT_EQ(bytes, test_support::readFileBytes(sourcePath("windows/tolvark.manifest")));
  EXPECT_EQ(bytes.size(), 334u);
  const std::vector<Tag> expected = {
      {"assembly", {{"xmlns", "urn:schemas-microsoft-com:asm.v1"}, {"manifestVersion", "1.0"}}},
      {"dependency", {}},
      {"dependentAssembly", {}},
      {"assemblyIdentity",
       {{"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        {"processorArchitecture", "*"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"}}},
  };
  // Only opening tags are compared, so element order and every attribute value must match, while
  // closing tags are not checked.
  EXPECT_EQ(openingTags(std::string(bytes.begin(), bytes.end())), expected);
}

}  // namespace
