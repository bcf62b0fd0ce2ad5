// A pixbuf over an image's pixels.
#pragma once

// A pixbuf over an image's pixels, shared by the window icon and menu icons.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/formats/image.hpp"

namespace shell::backend {

// Borrows the pixels: the image must outlive the pixbuf.
inline GdkPixbuf* borrowedPixbuf(const Image& image) {
  auto pixels = image.rgba();
  return gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                  static_cast<int>(image.width), static_cast<int>(image.height),
                                  static_cast<int>(image.width * 4), nullptr, nullptr);
}

}  // namespace shell::backend
