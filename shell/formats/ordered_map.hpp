// A map keyed by text in byte order, whose insert hands back the value it replaced.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace shell {

// Orders texts byte by byte as unsigned values; a prefix comes first. This is
// the order of std::string itself (its character traits compare as unsigned
// char); the comparator only lets a lookup take a string_view.
struct ByteOrder {
  using is_transparent = void;

  bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

// A map keyed by text in byte order, one entry per key.
template <class Value>
class OrderedMap {
  using Storage = std::map<std::string, Value, ByteOrder>;

 public:
  using const_iterator = typename Storage::const_iterator;

  // Moves key and value in. For a key already present the stored key stays
  // and the value it held is handed back.
  [[nodiscard]] std::optional<Value> insert(std::string key, Value value) {
    auto [at, added] = entries_.try_emplace(std::move(key), std::move(value));
    if (added) return std::nullopt;
    return std::exchange(at->second, std::move(value));
  }

  const Value* find(std::string_view key) const {
    auto at = entries_.find(key);
    return at == entries_.end() ? nullptr : &at->second;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  Storage entries_;
};

}  // namespace shell
