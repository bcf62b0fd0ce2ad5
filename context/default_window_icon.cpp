#include "context/default_window_icon.hpp"

#include <array>
#include <cstdint>

namespace tolvark {

// Decoded from icons/32x32.png by the build.
extern const std::array<std::uint8_t, 32 * 32 * 4> defaultWindowIconRgba;

shell::Image defaultWindowIcon() {
  return shell::Image{std::span<const std::uint8_t>(defaultWindowIconRgba), 32, 32};
}

}  // namespace tolvark
