// The table of embedded front-end files and the operations on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

class App;

// Front-end files embedded in the executable, with their content-security
// hashes. Releasing the table is its destructor.
class Assets {
 public:
  using Entry = std::pair<std::string_view, std::span<const std::uint8_t>>;

  virtual ~Assets() = default;
  virtual void setup(App& app) = 0;
  // The decompressed content of an asset, or nothing.
  virtual std::optional<std::vector<std::uint8_t>> get(std::string_view key) const = 0;
  virtual std::vector<Entry> iterate() const = 0;
  // The global hashes, then the page's own.
  virtual std::vector<std::string_view> cspHashes(std::string_view pageKey) const = 0;
};

// A perfect-hash map over constant data: displacements, entries, hash key.
// A key's hash, perfectHash(map key, text), picks its bucket (the high half) and,
// with the bucket's displacement pair (d1, d2), its entry:
// (d2 + d1 * low 32 bits + bits 16 to 47) modulo the number of entries.
template <class Value>
struct PerfectHashMap {
  std::span<const std::pair<std::uint32_t, std::uint32_t>> displacements;
  std::span<const std::pair<std::string_view, Value>> entries;
  std::uint64_t key = 0;
};

// FNV-1a over the text, seeded with the map's hash key.
std::uint64_t perfectHash(std::uint64_t seed, std::string_view key);

// The table of embedded files. It only references constant data.
class StaticAssetTable final : public Assets {
 public:
  StaticAssetTable(PerfectHashMap<std::span<const std::uint8_t>> assets,
                   std::span<const std::string_view> globalHashes,
                   PerfectHashMap<std::span<const std::string_view>> pageHashes)
      : assets_(assets), globalHashes_(globalHashes), pageHashes_(pageHashes) {}

  void setup(App& app) override;
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override;
  std::vector<Entry> iterate() const override;
  std::vector<std::string_view> cspHashes(std::string_view pageKey) const override;

 private:
  PerfectHashMap<std::span<const std::uint8_t>> assets_;
  std::span<const std::string_view> globalHashes_;
  PerfectHashMap<std::span<const std::string_view>> pageHashes_;
};

}  // namespace shell
