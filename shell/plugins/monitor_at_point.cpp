// Finding the monitor that holds a point.
#include "shell/plugins/monitor_at_point.hpp"

#include <algorithm>

namespace shell {

std::optional<backend::Monitor> monitorAtPoint(std::span<const backend::Monitor> monitors, double x,
                                               double y) {
  // The test is half-open. With one monitor at x 0 and 1920 wide and another at x 1920, the point
  // x = 1920 falls only in the second.
  auto holds = [x, y](const backend::Monitor& monitor) {
    double left = monitor.position.x;
    double top = monitor.position.y;
    return x >= left && x < left + monitor.size.width && y >= top && y < top + monitor.size.height;
  };
  // Where monitors overlap, the first in the given order wins.
  auto found = std::ranges::find_if(monitors, holds);
  if (found == monitors.end()) return std::nullopt;
  return *found;
}

}  // namespace shell
