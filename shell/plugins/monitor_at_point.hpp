// The monitor at a point.
#pragma once

#include <optional>
#include <span>

#include "shell/platform/backend_window.hpp"

namespace shell {

// The first monitor whose area holds the physical point, if any does. An
// area holds its top and left edges, not its bottom and right ones.
std::optional<backend::Monitor> monitorAtPoint(std::span<const backend::Monitor> monitors, double x,
                                               double y);

}  // namespace shell
