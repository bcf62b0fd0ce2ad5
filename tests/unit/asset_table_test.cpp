/*
 * Builds a small static asset table by hand and checks its lookups. The contents are
 * brotli-compressed and placed in perfect-hash maps by the Table helper. The helper searches for a
 * displacement that gives each key its own slot under the same formula the lookup uses, then
 * stores the entries at those slots. get must return the original text of each stored asset and
 * nothing for unknown or empty keys. cspHashes must return the global hashes followed by any
 * hashes listed for that page.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "shell/app/assets.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

std::vector<std::uint8_t> brotli(std::string_view text) {
  // The output is sized to the encoder's worst case; size goes in as that capacity and comes back
  // as the bytes actually written, which the resize keeps.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(
      BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_DEFAULT_MODE, text.size(),
      reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// Places keys as the lookup will look for them: one bucket, whose first
// displacement is searched until every key has a slot of its own.
template <class Value>
struct Table {
  // With a single bucket, every key uses displacements[0], stored as {d1, 3} to match the constant
  // 3 that slot adds.
  std::array<std::pair<std::uint32_t, std::uint32_t>, 1> displacements{};
  std::vector<std::pair<std::string_view, Value>> entries;
  std::uint64_t seed = 0x5eed;

  explicit Table(const std::vector<std::pair<std::string_view, Value>>& items)
      : entries(items.size()) {
    // Tries d1 = 1, 2, … until the keys' slots are all distinct. Since entries has one slot per
    // item, success means a perfect placement. The loop has no upper bound and ends only when such
    // a d1 is found.
    for (std::uint32_t d1 = 1;; ++d1) {
      std::set<std::uint64_t> slots;
      for (const auto& item : items) slots.insert(slot(item.first, d1));
      if (slots.size() < items.size()) continue;
      displacements[0] = {d1, 3};
      for (const auto& item : items) entries[slot(item.first, d1)] = item;
      return;
    }
  }

  std::uint64_t slot(std::string_view key, std::uint32_t d1) const {
    std::uint64_t h = shell::perfectHash(seed, key);
    // f1 is the low 32 bits of the hash and f2 is bits 16 through 47, so the two overlap.
    auto f1 = static_cast<std::uint32_t>(h);
    auto f2 = static_cast<std::uint32_t>(h >> 16);
    // The multiplication is done in 64 bits so that f1 times d1 cannot wrap at 32 bits before the
    // modulo by the entry count.
    return (3 + f1 * static_cast<std::uint64_t>(d1) + f2) % entries.size();
  }

  shell::PerfectHashMap<Value> map() const { return {displacements, entries, seed}; }
};

TEST(AssetTableTest, FindsEachStoredAssetAndItsPageHashes) {
  const auto index = brotli("<!doctype html><p>index</p>");
  const auto script = brotli("console.log('main');");
  const auto style = brotli("p { color: teal; }");
  const Table<Bytes> assets({{"/index.html", index}, {"/main.js", script}, {"/style.css", style}});
  const std::array<std::string_view, 1> global = {"'sha256-global'"};
  const std::array<std::string_view, 2> indexHashes = {"'sha256-a'", "'sha256-b'"};
  const Table<std::span<const std::string_view>> pages({{"/index.html", indexHashes}});
  // The table takes the asset map, a list of global hashes, and a map from page key to that page's
  // own hashes.
  const shell::StaticAssetTable table(assets.map(), global, pages.map());

  auto text = [&](std::string_view key) -> std::optional<std::string> {
    auto content = table.get(key);
    if (!content) return std::nullopt;
    return std::string(content->begin(), content->end());
  };
  EXPECT_EQ(text("/index.html"), "<!doctype html><p>index</p>");
  EXPECT_EQ(text("/main.js"), "console.log('main');");
  EXPECT_EQ(text("/style.css"), "p { color: teal; }");
  EXPECT_EQ(text("/missing.html"), std::nullopt);
  EXPECT_EQ(text(""), std::nullopt);
  // iterate lists exactly the three stored assets.
  EXPECT_EQ(table.iterate().size(), 3u);

  EXPECT_EQ(table.cspHashes("/index.html"),
            (std::vector<std::string_view>{"'sha256-global'", "'sha256-a'", "'sha256-b'"}));
  // A key with no row in the page map gets only the global hash.
  EXPECT_EQ(table.cspHashes("/main.js"), (std::vector<std::string_view>{"'sha256-global'"}));
}

}  // namespace
