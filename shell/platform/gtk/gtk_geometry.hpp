// Logical-to-physical conversions for the GTK window controls.
#pragma once

// Logical-to-physical conversions shared by the window-control files.

#include <gdk/gdk.h>

#include "shell/platform/backend_window.hpp"

namespace shell::backend {

inline PhysicalPosition physicalPosition(int x, int y, int scale) { return {x * scale, y * scale}; }

inline PhysicalSize physicalSize(int width, int height, int scale) {
  return {static_cast<std::uint32_t>(width * scale), static_cast<std::uint32_t>(height * scale)};
}

inline PhysicalRect physicalRect(const GdkRectangle& rect, int scale) {
  return {physicalPosition(rect.x, rect.y, scale), physicalSize(rect.width, rect.height, scale)};
}

}  // namespace shell::backend
