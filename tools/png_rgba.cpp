/*
 * Decodes an in-memory PNG to 8-bit RGBA with libpng's simplified reader, and records whether the
 * file already stored that format.
 */
#include "tools/png_rgba.hpp"

#include <png.h>

namespace tools {

std::string decodePngRgba(std::span<const std::uint8_t> png, PngRgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return image.message;
  out.width = image.width;
  out.height = image.height;
  out.storedAsRgba = image.format == PNG_FORMAT_RGBA;
  // The stored format is read before this overwrite, so the flag describes the file and not the
  // conversion.
  image.format = PNG_FORMAT_RGBA;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return image.message;
  return {};
}

}  // namespace tools
