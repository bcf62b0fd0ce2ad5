/*
 * Checks the PNG decoder and the raw-RGBA image constructor with parameterised cases. Files from
 * the test PNG writer must decode to straight 8-bit RGBA in an owned buffer. They span grey, RGB,
 * palette, grey-alpha and RGBA colour types, bit depths from 1 to 16, and interlacing. Truncated,
 * corrupted or oversized files must fail with an ImageError whose detail contains the expected
 * text. imageFromRgba must accept exactly width × height × 4 bytes within a 2048 × 2048 limit,
 * refuse sizes that wrap, and take the pixels by move.
 */
#include "shell/formats/image_codec.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/png_writer.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using test_support::PngParts;
using test_support::writePng;

// This is the base file that the byte-surgery helpers below cut, flip or resize. Its second pixel
// has green 255 at alpha 128, and it must decode unchanged, which shows the alpha is straight
// rather than premultiplied.
PngParts rgba2x2() {
  return {.width = 2,
          .height = 2,
          .rows = {{255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 255, 0, 10, 20, 30, 40}}};
}

struct DecodeCase {
  const char* name;
  PngParts parts;
  std::uint32_t width;
  std::uint32_t height;
  Bytes rgba;
};
// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodesPng : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesPng, ToStraightRgba) {
  const DecodeCase& c = GetParam();
  auto image = shell::decodePng(writePng(c.parts));
  ASSERT_TRUE(image.ok()) << image.error().debug();
  EXPECT_EQ(image.value().width, c.width);
  EXPECT_EQ(image.value().height, c.height);
  // Decoded images own their pixels as a byte vector.
  EXPECT_TRUE(std::holds_alternative<Bytes>(image.value().pixels));
  EXPECT_EQ(Bytes(image.value().rgba().begin(), image.value().rgba().end()), c.rgba);
}

// Each RGB pixel holds its own row and column, so a pixel that de-interlacing puts in the wrong
// place shows the wrong values.
PngParts interlaced3x3() {
  PngParts parts{.width = 3, .height = 3, .colourType = 2, .interlaced = true};
  for (std::uint8_t y = 0; y < 3; ++y) {
    parts.rows.push_back({});
    for (std::uint8_t x = 0; x < 3; ++x)
      parts.rows.back().insert(parts.rows.back().end(), {y, x, 7});
  }
  return parts;
}

Bytes interlaced3x3Rgba() {
  Bytes out;
  for (std::uint8_t y = 0; y < 3; ++y) {
    for (std::uint8_t x = 0; x < 3; ++x) out.insert(out.end(), {y, x, 7, 255});
  }
  return out;
}

// Worked cases follow. Grey1's row 0xA0 is bits 1, 0, 1 for three pixels, giving white, black,
// white. The palette row 0b00'01'10'00 holds indices 0, 1, 2 plus two padding bits. Its two
// transparency entries cover only indices 0 and 1, so index 2 stays 255. The 16-bit colour key 4,
// 5, 6 clears the second RGB pixel. A 16-bit 0x1234 divided by 257 is about 18.1, giving 0x12.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodesPng,
    testing::Values(
        DecodeCase{"Rgba8",
                   rgba2x2(),
                   2,
                   2,
                   {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
        DecodeCase{"Rgb8IsOpaque",
                   {.width = 2, .height = 1, .colourType = 2, .rows = {{1, 2, 3, 4, 5, 6}}},
                   2,
                   1,
                   {1, 2, 3, 255, 4, 5, 6, 255}},
        DecodeCase{"RgbColourKeyIsTransparent",
                   {.width = 2,
                    .height = 1,
                    .colourType = 2,
                    .rows = {{1, 2, 3, 4, 5, 6}},
                    .transparency = {0, 4, 0, 5, 0, 6}},
                   2,
                   1,
                   {1, 2, 3, 255, 4, 5, 6, 0}},
        DecodeCase{"Grey8",
                   {.width = 2, .height = 1, .colourType = 0, .rows = {{0x40, 0xC0}}},
                   2,
                   1,
                   {0x40, 0x40, 0x40, 255, 0xC0, 0xC0, 0xC0, 255}},
        DecodeCase{"Grey1Expands",
                   {.width = 3, .height = 1, .bitDepth = 1, .colourType = 0, .rows = {{0xA0}}},
                   3,
                   1,
                   {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        DecodeCase{"GreyAlpha8",
                   {.width = 1, .height = 1, .colourType = 4, .rows = {{0x80, 0x10}}},
                   1,
                   1,
                   {0x80, 0x80, 0x80, 0x10}},
        DecodeCase{"Palette2WithTransparency",
                   {.width = 3,
                    .height = 1,
                    .bitDepth = 2,
                    .colourType = 3,
                    .rows = {{0b00'01'10'00}},
                    .palette = {10, 11, 12, 20, 21, 22, 30, 31, 32},
                    .transparency = {0, 99}},
                   3,
                   1,
                   {10, 11, 12, 0, 20, 21, 22, 99, 30, 31, 32, 255}},
        DecodeCase{"Palette8IsOpaque",
                   {.width = 2,
                    .height = 1,
                    .colourType = 3,
                    .rows = {{1, 0}},
                    .palette = {1, 2, 3, 4, 5, 6}},
                   2,
                   1,
                   {4, 5, 6, 255, 1, 2, 3, 255}},
        DecodeCase{"Rgba16IsScaled",
                   {.width = 1,
                    .height = 1,
                    .bitDepth = 16,
                    // Scaled with rounding: 0x00FF is nearer 1 than 0.
                    .rows = {{0xFF, 0xFF, 0x80, 0x80, 0x00, 0xFF, 0x12, 0x34}}},
                   1,
                   1,
                   {0xFF, 0x80, 0x01, 0x12}},
        DecodeCase{"Interlaced", interlaced3x3(), 3, 3, interlaced3x3Rgba()}),
    [](const auto& info) { return std::string(info.param.name); });

// Byte surgery on a valid file.
Bytes truncatedBy(std::size_t count) {
  // Cuts count bytes off the end of the valid file.
  Bytes png = writePng(rgba2x2());
  png.resize(png.size() - count);
  return png;
}

// XOR with 0xFF changes the byte whatever its value was.
Bytes withByteFlipped(std::size_t index) {
  Bytes png = writePng(rgba2x2());
  png[index] ^= 0xFF;
  return png;
}

// Only the header's size changes while the rows stay 2 × 2. The over-limit cases therefore show
// that the size is judged from the header before the rows are.
Bytes claiming(std::uint32_t width, std::uint32_t height) {
  PngParts parts = rgba2x2();
  parts.width = width;
  parts.height = height;
  return writePng(parts);
}

// The header still claims two rows, but the data holds only one.
Bytes withRowsMissing() {
  PngParts parts = rgba2x2();
  parts.rows.pop_back();
  return writePng(parts);
}

struct RefusedCase {
  const char* name;
  Bytes png;
  const char* detail;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusesPng : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesPng, WithAnImageError) {
  const RefusedCase& c = GetParam();
  auto image = shell::decodePng(c.png);
  ASSERT_FALSE(image.ok());
  EXPECT_EQ(image.error().kind, "ImageError");
  // The detail only has to contain the expected text, not equal it.
  EXPECT_NE(image.error().detail.find(c.detail), std::string::npos) << image.error().detail;
}

// 29 is the first byte of the header CRC: an 8-byte signature, a 4-byte length, a 4-byte type,
// then 13 data bytes.
constexpr std::size_t kIhdrCrc = 8 + 8 + 13;  // signature, length and type, data

// SignatureOnly keeps 8 bytes, and TruncatedInTheHeader keeps 20, four bytes into the header data.
// The end chunk is 12 bytes, so cutting 12 drops exactly that chunk and cutting 30 reaches into
// the chunk before it. 0x80000000 is past PNG's 2^31 − 1 side limit. 4096 × 1024 has exactly 2048
// × 2048 pixels, yet it is refused for its width.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusesPng,
    testing::Values(RefusedCase{"Empty", {}, "signature"},
                    RefusedCase{"ShorterThanTheSignature", {0x89, 'P', 'N', 'G'}, "signature"},
                    RefusedCase{"BadSignature", withByteFlipped(1), "signature"},
                    RefusedCase{"SignatureOnly", truncatedBy(writePng(rgba2x2()).size() - 8),
                                "malformed PNG"},
                    RefusedCase{"TruncatedInTheHeader",
                                truncatedBy(writePng(rgba2x2()).size() - 20), "malformed PNG"},
                    RefusedCase{"TruncatedInTheImageData", truncatedBy(30), "malformed PNG"},
                    RefusedCase{"EndChunkMissing", truncatedBy(12), "malformed PNG"},
                    RefusedCase{"HeaderCrcWrong", withByteFlipped(kIhdrCrc), "malformed PNG"},
                    RefusedCase{"TooFewRows", withRowsMissing(), "malformed PNG"},
                    RefusedCase{"ZeroWidth", claiming(0, 2), "malformed PNG"},
                    RefusedCase{"WiderThanPngAllows", claiming(0x80000000u, 1), "malformed PNG"},
                    RefusedCase{"OverTheSizeLimit", claiming(100000, 100000), "over the limit"},
                    RefusedCase{"JustOverTheSizeLimit", claiming(2048, 2049), "over the limit"},
                    RefusedCase{"WideWithinThePixelCount", claiming(4096, 1024),
                                "a 4096 x 1024 image is over the limit of 2048 x 2048 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RgbaCase {
  const char* name;
  std::size_t bytes;
  std::uint32_t width;
  std::uint32_t height;
  const char* detail;  // null: accepted
};
void PrintTo(const RgbaCase& c, std::ostream* out) { *out << c.name; }

class ImageFromRgba : public testing::TestWithParam<RgbaCase> {};

TEST_P(ImageFromRgba, ChecksTheByteCount) {
  const RgbaCase& c = GetParam();
  Bytes rgba(c.bytes);
  // Fills at most the first 64 bytes with i × 7, truncated to a byte; the rest stay zero.
  for (std::size_t i = 0; i < std::min<std::size_t>(rgba.size(), 64); ++i) {
    rgba[i] = static_cast<std::uint8_t>(i * 7);
  }
  // The address is taken before the vector is moved in, so the later check can tell a move from a
  // copy.
  const std::uint8_t* data = rgba.data();
  auto image = shell::imageFromRgba(std::move(rgba), c.width, c.height);
  // A null detail marks an accepted case, which must keep its size and its buffer.
  if (c.detail == nullptr) {
    ASSERT_TRUE(image.ok()) << image.error().debug();
    EXPECT_EQ(image.value().width, c.width);
    EXPECT_EQ(image.value().height, c.height);
    EXPECT_EQ(image.value().rgba().size(), c.bytes);
    EXPECT_EQ(image.value().rgba().data(), data) << "the pixels are moved in, not copied";
    return;
  }
  ASSERT_FALSE(image.ok());
  EXPECT_EQ(image.error().kind, "ImageError");
  EXPECT_NE(image.error().detail.find(c.detail), std::string::npos) << image.error().detail;
}

// Exact is 2 × 3 × 4 = 24 bytes. AtTheLimit passes only when kMaxImageBytes equals 2048 × 2048 × 4
// = 16777216. OneSideAtTheLimit is 2048 × 1 × 4 = 8192 bytes. TooTall has one side of 2049.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageFromRgba,
    testing::Values(RgbaCase{"Exact", 2 * 3 * 4, 2, 3, nullptr},
                    RgbaCase{"AtTheLimit", shell::kMaxImageBytes, 2048, 2048, nullptr},
                    RgbaCase{"OneByteShort", 2 * 3 * 4 - 1, 2, 3, "needs 24 bytes"},
                    RgbaCase{"OneByteOver", 2 * 3 * 4 + 1, 2, 3, "needs 24 bytes"},
                    RgbaCase{"Empty", 0, 1, 1, "needs 4 bytes"},
                    RgbaCase{"ZeroWidth", 0, 0, 5, "at least one pixel"},
                    RgbaCase{"ZeroHeight", 0, 5, 0, "at least one pixel"},
                    // 2^16 x 2^14 x 4 = 2^32: zero in 32-bit arithmetic.
                    RgbaCase{"Wraps32Bits", 0, 0x10000, 0x4000, "over the limit"},
                    // (2^32 - 1)^2 x 4 is past 2^64.
                    RgbaCase{"Wraps64Bits", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, "over the limit"},
                    RgbaCase{"JustOverTheLimit", 0, 2048, 2049, "over the limit"},
                    RgbaCase{"OneSideAtTheLimit", 2048 * 4, 2048, 1, nullptr},
                    // Fewer pixels than 2048 x 2048, but a side too long.
                    RgbaCase{"TooWide", 0, 4096, 1024,
                             "a 4096 x 1024 image is over the limit of 2048 x 2048 pixels"},
                    RgbaCase{"TooTall", 0, 1, 2049, "over the limit of 2048 x 2048 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
