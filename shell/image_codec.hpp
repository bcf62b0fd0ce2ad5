#pragma once

// Owned RGBA images from raw pixels or PNG data. Pure: no toolkit, no files.

#include <cstdint>
#include <span>
#include <vector>

#include "shell/image.hpp"
#include "shell/result.hpp"

namespace shell {

// The most pixel data one image may hold: 16 MiB, e.g. 2048 x 2048 RGBA.
inline constexpr std::uint64_t kMaxImageBytes = std::uint64_t{16} << 20;

// An image owning `rgba`, which must hold exactly width x height x 4 bytes.
// A zero side or an image over kMaxImageBytes is an error.
Result<Image> imageFromRgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                            std::uint32_t height);

// Decodes a whole PNG file to 8-bit RGBA with straight alpha. Grey, RGB and
// palette images are converted (no alpha channel: opaque; a transparency
// chunk: its alpha), 16-bit samples scaled to 8 bits, interlacing undone.
// Samples are kept as stored: no gamma or colour-profile correction. A bad
// signature, a truncated or corrupt file, or an image over kMaxImageBytes
// is an error.
Result<Image> decodePng(std::span<const std::uint8_t> png);

}  // namespace shell
