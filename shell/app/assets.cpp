// Looking up embedded front-end files in the asset table.
#include "shell/app/assets.hpp"

#include <brotli/decode.h>

namespace shell {

namespace {

// Compress-hash-displace lookup: the displacement pair of the key's bucket
// places it in the entry list; the stored key confirms the hit.
template <class Value>
const Value* lookup(const PerfectHashMap<Value>& map, std::string_view key) {
  // Checked first so that neither modulo below divides by zero.
  if (map.entries.empty() || map.displacements.empty()) return nullptr;
  std::uint64_t h = perfectHash(map.key, key);
  auto g = static_cast<std::uint32_t>(h >> 32);
  auto f1 = static_cast<std::uint32_t>(h);
  auto f2 = static_cast<std::uint32_t>(h >> 16);
  auto [d1, d2] = map.displacements[g % map.displacements.size()];
  // The product is widened to 64 bits before multiplying, so it does not wrap. Example: d1 3, d2
  // 1, f1 5, f2 2 and 4 entries give (1 + 15 + 2) % 4 = 2. Every text lands on some entry, hence
  // the key compare below.
  auto index = (static_cast<std::uint64_t>(d2) + f1 * static_cast<std::uint64_t>(d1) + f2) %
               map.entries.size();
  const auto& entry = map.entries[index];
  return entry.first == key ? &entry.second : nullptr;
}

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> out;
  std::size_t availableIn = stream.size();
  const std::uint8_t* nextIn = stream.data();
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // Each round decodes into a 16 KiB chunk and appends what was written. It repeats only while the
  // decoder needs more output room.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::uint8_t chunk[16384];
    std::size_t availableOut = sizeof chunk;
    std::uint8_t* nextOut = chunk;
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut,
                                           nullptr);
    out.insert(out.end(), chunk, nextOut);
  }
  BrotliDecoderDestroyInstance(state);
  // The decoder is released before this check, so both paths free it. Truncated input or a corrupt
  // stream gives nothing.
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

}  // namespace

std::uint64_t perfectHash(std::uint64_t seed, std::string_view key) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ seed;
  // Bytes are read as unsigned, so high bytes mix in as 128 to 255. The seed is mixed into the
  // start value, so the same text hashes differently under different map keys.
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

void StaticAssetTable::setup(App&) {}

std::optional<std::vector<std::uint8_t>> StaticAssetTable::get(std::string_view key) const {
  const auto* stored = lookup(assets_, key);
  if (stored == nullptr) return std::nullopt;
  return decompress(*stored);
}

std::vector<Assets::Entry> StaticAssetTable::iterate() const {
  // The pairs are copied, but their views still point at the constant data.
  return {assets_.entries.begin(), assets_.entries.end()};
}

std::vector<std::string_view> StaticAssetTable::cspHashes(std::string_view pageKey) const {
  std::vector<std::string_view> out(globalHashes_.begin(), globalHashes_.end());
  if (const auto* own = lookup(pageHashes_, pageKey))
    out.insert(out.end(), own->begin(), own->end());
  return out;
}

}  // namespace shell
