#include "context/default_window_icon.hpp"

#include <array>
#include <cstdint>

namespace tolvark {

namespace {
// Placeholder pixels until the icon is generated from its PNG.
constexpr std::array<std::uint8_t, 32 * 32 * 4> kPixels{};
}  // namespace

shell::Image defaultWindowIcon() {
  return shell::Image{std::span<const std::uint8_t>(kPixels), 32, 32};
}

}  // namespace tolvark
