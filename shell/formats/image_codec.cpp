// Making images from RGBA bytes and decoding PNG files.
#include "shell/formats/image_codec.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

namespace shell {

namespace {

constexpr std::uint32_t kBytesPerPixel = 4;

Error imageError(std::string detail) { return Error{"ImageError", std::move(detail)}; }

std::string sizeText(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The byte count of a width x height RGBA image, or an error when a side is
// zero or over the limit.
Result<std::uint64_t> rgbaByteCount(std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0) {
    return imageError("an image needs at least one pixel, not " + sizeText(width, height));
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return imageError("a " + sizeText(width, height) + " image is over the limit of " +
                      sizeText(kMaxImageSide, kMaxImageSide) + " pixels");
  }
  return std::uint64_t{width} * height * kBytesPerPixel;
}

// What libpng's callbacks share with the decoder. Plain data only: libpng
// leaves its frames by longjmp, which runs no destructor.
struct PngInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
  char message[160];
};

void readInput(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > input->size - input->offset) png_error(png, "the PNG data ends too early");
  std::memcpy(out, input->data + input->offset, length);
  input->offset += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(input->message, sizeof input->message, "%s", message);
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Reads the header and asks libpng for 8-bit RGBA rows. libpng may longjmp
// back here, so this frame holds no object with a destructor.
bool readHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height,
                png_size_t* rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int colourType = png_get_color_type(png, info);
  bool hasAlpha =
      (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

// Reads all rows and the rest of the file up to its end chunk. The same rule
// as readHeader holds for this frame.
bool readRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

class PngReader {
 public:
  explicit PngReader(PngInput* input)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, input, &onPngError, &onPngWarning)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {
    if (info_ != nullptr) png_set_read_fn(png_, input, &readInput);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool ready() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

}  // namespace

Result<Image> imageFromRgba(std::vector<std::uint8_t> rgba, std::uint32_t width,
                            std::uint32_t height) {
  auto expected = rgbaByteCount(width, height);
  if (!expected.ok()) return expected.error();
  if (rgba.size() != expected.value()) {
    return imageError(std::to_string(rgba.size()) + " bytes of RGBA data do not make a " +
                      sizeText(width, height) + " image, which needs " +
                      std::to_string(expected.value()) + " bytes");
  }
  return Image{std::move(rgba), width, height};
}

Result<Image> decodePng(std::span<const std::uint8_t> png) {
  constexpr std::size_t kSignatureBytes = 8;
  if (png.size() < kSignatureBytes || png_sig_cmp(png.data(), 0, kSignatureBytes) != 0) {
    return imageError("not a PNG file: the signature is missing");
  }
  PngInput input{png.data(), png.size(), 0, {}};
  PngReader reader(&input);
  if (!reader.ready()) return imageError("libpng could not set up a reader");

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  png_size_t rowBytes = 0;
  if (!readHeader(reader.png(), reader.info(), &width, &height, &rowBytes)) {
    return imageError(std::string("malformed PNG: ") + input.message);
  }
  auto byteCount = rgbaByteCount(width, height);
  if (!byteCount.ok()) return byteCount.error();
  if (rowBytes != std::size_t{width} * kBytesPerPixel) {
    return imageError("libpng gave rows of an unexpected length");
  }

  std::vector<std::uint8_t> pixels(byteCount.value());
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * rowBytes;
  if (!readRows(reader.png(), rows.data())) {
    return imageError(std::string("malformed PNG: ") + input.message);
  }
  return Image{std::move(pixels), width, height};
}

}  // namespace shell
