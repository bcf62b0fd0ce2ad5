/*
 * Checks that the default window icon is the 32 × 32 PNG from the source tree, decoded to RGBA.
 * Its pixels must be borrowed rather than owned, and the startup context must point at that same
 * storage.
 */
#include "context/default_window_icon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "context/build_startup_context.hpp"
#include "tests/support/png_file.hpp"

namespace {

TEST(DefaultWindowIcon, IsTheDecoded32PixelIconBorrowed) {
  shell::Image icon = tolvark::defaultWindowIcon();
  EXPECT_EQ(icon.width, 32u);
  EXPECT_EQ(icon.height, 32u);
  EXPECT_TRUE(std::holds_alternative<std::span<const std::uint8_t>>(icon.pixels));
  // 32 × 32 pixels at 4 bytes each gives 4096.
  ASSERT_EQ(icon.rgba().size(), 4096u);

  test_support::RgbaImage png = test_support::decodePng(
      test_support::readFileBytes(std::filesystem::path(TOLVARK_SOURCE_DIR) / "icons/32x32.png"));
  EXPECT_EQ(png.width, 32u);
  EXPECT_EQ(png.height, 32u);
  EXPECT_TRUE(std::ranges::equal(icon.rgba(), png.pixels));
}

TEST(DefaultWindowIcon, IsANearWhiteAntialiasedGlyphOnATransparentGround) {
  std::span<const std::uint8_t> rgba = tolvark::defaultWindowIcon().rgba();
  int opaque = 0, partial = 0, transparent = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    std::uint8_t alpha = rgba[i + 3];
    if (alpha == 0) {
      ++transparent;
      continue;
    }
    alpha == 255 ? ++opaque : ++partial;
    // Every visible pixel, whether fully or partly opaque, must have each colour channel at 0xF0
    // or above.
    EXPECT_GE(std::min({rgba[i], rgba[i + 1], rgba[i + 2]}), 0xF0) << "pixel " << i / 4;
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(partial, 0);
  EXPECT_GT(transparent, 0);
}

TEST(DefaultWindowIcon, TheContextBorrowsTheSamePixels) {
  shell::StartupContext context = tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  ASSERT_TRUE(context.defaultWindowIcon.has_value());
  // Equal data pointers show that the context shares the icon's bytes rather than copying them.
  EXPECT_EQ(context.defaultWindowIcon->rgba().data(), tolvark::defaultWindowIcon().rgba().data());
}

}  // namespace
