/*
 * Checks the startup context that buildStartupContext produces from an empty static asset table.
 * It must hold an absolute config directory, no app icon bytes, a 32 by 32 default window icon and
 * the shared global API script. The asset table must answer nothing for any key, and two builds
 * must give equal contents.
 */
#include <gtest/gtest.h>

#include "context/build_startup_context.hpp"
#include "shell/scripts/scripts.hpp"

namespace {

shell::StartupContext build() {
  return tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
}

TEST(StartupContext, CarriesIconScriptsAndConfigDirectory) {
  shell::StartupContext context = build();
  ASSERT_TRUE(context.configDirectory.has_value());
  EXPECT_TRUE(context.configDirectory->is_absolute());
  EXPECT_FALSE(context.appIconBytes.has_value());
  ASSERT_TRUE(context.defaultWindowIcon.has_value());
  EXPECT_EQ(context.defaultWindowIcon->width, 32u);
  EXPECT_EQ(context.defaultWindowIcon->height, 32u);
  // 32 × 32 pixels at four bytes each gives 4096 RGBA bytes.
  EXPECT_EQ(context.defaultWindowIcon->rgba().size(), 4096u);
  // The pixels are borrowed from the executable, not copied.
  EXPECT_EQ(context.defaultWindowIcon->pixels.index(), 0u);
  ASSERT_EQ(context.globalScripts.size(), 1u);
  // Comparing data() pointers rather than contents proves the script view points at the shell's
  // own string.
  EXPECT_EQ(context.globalScripts[0].data(), shell::globalApiScript.data());
  EXPECT_NE(context.globalScripts[0].find("__TOLVARK__"), std::string_view::npos);
}

TEST(StartupContext, TheAssetTableIsEmpty) {
  shell::StartupContext context = build();
  ASSERT_NE(context.assets, nullptr);
  // A bare name, a slash-prefixed path and the empty key are all probed, so no form of lookup
  // finds an entry.
  for (std::string_view key : {"index.html", "", "/index.html", "assets/app.js"}) {
    EXPECT_FALSE(context.assets->get(key).has_value()) << key;
    EXPECT_TRUE(context.assets->cspHashes(key).empty()) << key;
  }
  EXPECT_TRUE(context.assets->iterate().empty());
}

TEST(StartupContext, TwoBuildsHoldEqualContents) {
  shell::StartupContext first = build();
  shell::StartupContext second = build();
  EXPECT_EQ(first.settings, second.settings);
  EXPECT_EQ(first.configDirectory, second.configDirectory);
  ASSERT_TRUE(first.defaultWindowIcon && second.defaultWindowIcon);
  auto a = first.defaultWindowIcon->rgba();
  auto b = second.defaultWindowIcon->rgba();
  // The icons from two separate builds must hold the same pixels byte for byte.
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  EXPECT_EQ(first.globalScripts.size(), second.globalScripts.size());
}

}  // namespace
