// Images from raw RGBA pixels or PNG data.
#pragma once

// Owned RGBA images from raw pixels or PNG data. Pure: no toolkit, no files.

#include <cstdint>
#include <span>
#include <vector>

#include "shell/formats/image.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// The longest side of an image, in pixels.
inline constexpr std::uint32_t kMaxImageSide = 2048;
// So the most pixel data one image holds: 16 MiB.
inline constexpr std::uint64_t kMaxImageBytes = std::uint64_t{kMaxImageSide} * kMaxImageSide * 4;

// An image owning `rgba`, which must hold exactly width x height x 4 bytes.
// A zero side or a side over kMaxImageSide is an error.
Result<Image> imageFromRgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                            std::uint32_t height);

// Decodes a whole PNG file to 8-bit RGBA with straight alpha. Grey, RGB and
// palette images are converted (no alpha channel: opaque; a transparency
// chunk: its alpha), 16-bit samples scaled to 8 bits, interlacing undone.
// Samples are kept as stored: no gamma or colour-profile correction. A bad
// signature, a truncated or corrupt file, or a side over kMaxImageSide is
// an error.
Result<Image> decodePng(std::span<const std::uint8_t> png);

}  // namespace shell
