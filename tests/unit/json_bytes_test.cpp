// Bytes as JSON text, written from a digit table: the same text that the JSON
// library writes for the same numbers, and never more than the bound.
#include "shell/formats/json_bytes.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

std::vector<std::uint8_t> everyByteTwice() {
  std::vector<std::uint8_t> bytes;
  for (int round = 0; round < 2; ++round) {
    for (int value = 255; value >= 0; --value) bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

TEST(JsonByteList, WritesWhatTheJsonLibraryWritesWithinTheBound) {
  const std::vector<std::vector<std::uint8_t>> cases = {
      {}, {0}, {9}, {10}, {99}, {100}, {255}, {0, 255, 7, 42, 100}, everyByteTwice(),
  };
  for (const auto& bytes : cases) {
    std::string text = shell::jsonByteList(bytes);
    EXPECT_EQ(text, nlohmann::json(bytes).dump()) << bytes.size();
    EXPECT_LE(text.size(), shell::jsonByteListBound(bytes.size())) << bytes.size();
  }
  EXPECT_EQ(shell::jsonByteListBound(3), std::string("[255,255,255]").size() + 1);
}

}  // namespace
