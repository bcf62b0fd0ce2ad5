/*
 * Checks shell::OrderedMap and its ByteOrder comparator. Keys compare byte by byte as unsigned
 * values, and a prefix sorts before any longer key. Inserting an existing key replaces the value
 * and returns the old one.
 */
#include "shell/formats/ordered_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OrderedPair {
  std::string before;
  std::string after;
};

// In each pair, before must sort ahead of after. The pairs cover prefixes, separators such as |
// and _ against -, and bytes above 0x7f.
const OrderedPair kOrderedPairs[] = {
    {"", "a"},
    {"core", "core:app"},
    {"core:path", "core:resources"},
    {"plugin:menu|remove", "plugin:menu|remove_at"},
    {"set_as_window_menu", "set_as_windows_menu_for_nsapp"},
    {"allow-set-as-window-menu", "allow-set-as-windows-menu-for-nsapp"},
    {"is_maximizable", "is_maximized"},
    {"plugin:webview|webview_size", "plugin:window|activity_name"},
    // Bytes compare as unsigned values.
    {"\x7f", "\x80"},
    {"a\x01", "a\xff"},
};

TEST(OrderedMapTest, OrdersKeysByUnsignedBytesWithPrefixesFirst) {
  shell::OrderedMap<int> map;
  for (const auto& [before, after] : kOrderedPairs) {
    EXPECT_TRUE(shell::ByteOrder{}(before, after)) << before << " < " << after;
    EXPECT_FALSE(shell::ByteOrder{}(after, before)) << after << " < " << before;
  }
  // Inserted last pair first, each pair's later key first: iteration still sorts.
  for (auto pair = std::rbegin(kOrderedPairs); pair != std::rend(kOrderedPairs); ++pair) {
    (void)map.insert(pair->after, 0);
    (void)map.insert(pair->before, 0);
  }
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  // Iteration follows ByteOrder. The empty key comes first, and \x80 comes last because it is the
  // only key whose first byte is above 0x7f.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), shell::ByteOrder{}));
  EXPECT_EQ(keys.front(), "");
  EXPECT_EQ(keys.back(), "\x80");
}

TEST(OrderedMapTest, SecondInsertReplacesTheValueAndHandsTheOldOneBack) {
  shell::OrderedMap<std::vector<std::string>> map;
  // Inserting a new key returns nullopt.
  EXPECT_EQ(map.insert("plugin:window|title", {"first"}), std::nullopt);
  std::optional<std::vector<std::string>> old = map.insert("plugin:window|title", {"second"});
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(*old, std::vector<std::string>{"first"});
  EXPECT_EQ(map.size(), 1u);
  ASSERT_NE(map.find("plugin:window|title"), nullptr);
  EXPECT_EQ(*map.find("plugin:window|title"), std::vector<std::string>{"second"});
  // find needs the exact key; a prefix of it gives nullptr.
  EXPECT_EQ(map.find("plugin:window|titl"), nullptr);
}

}  // namespace
