// Monitors and the pointer on GTK.

#include "shell/platform/gtk/gtk_geometry.hpp"
#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

// Multiplies GDK's logical geometry and work area by the monitor's integer scale factor. For
// example, a monitor at logical (1920, 0) with size 1280x720 and scale 2 is reported at (3840, 0)
// with size 2560x1440, and its work area is scaled the same way.
Monitor describe(GdkMonitor* monitor) {
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry;
  GdkRectangle workArea;
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &workArea);
  Monitor described;
  // GDK may have no model string, in which case the name keeps its default.
  if (const char* model = gdk_monitor_get_model(monitor)) described.name = model;
  PhysicalRect bounds = physicalRect(geometry, scale);
  described.position = bounds.position;
  described.size = bounds.size;
  described.scaleFactor = scale;
  described.workArea = physicalRect(workArea, scale);
  return described;
}

}  // namespace

// An unknown id is an error. A window with no GdkWindow yet, or one GDK places on no monitor,
// gives an empty optional instead.
Result<std::optional<Monitor>> GtkPlatform::currentMonitor(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GdkWindow* window = gtk_widget_get_window(native.value()->window);
  if (window == nullptr) return std::optional<Monitor>();
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(window), window);
  if (monitor == nullptr) return std::optional<Monitor>();
  return std::optional<Monitor>(describe(monitor));
}

// GDK may report no primary monitor; that gives an empty optional, not an error.
std::optional<Monitor> GtkPlatform::primaryMonitor() {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
  if (monitor == nullptr) return std::nullopt;
  return describe(monitor);
}

// Monitors are listed by GDK's index from 0 up to the display's count, in that order.
std::vector<Monitor> GtkPlatform::availableMonitors() {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<Monitor> monitors;
  int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    monitors.push_back(describe(gdk_display_get_monitor(display, i)));
  }
  return monitors;
}

// GDK reports the pointer in logical coordinates. They are scaled by the factor of the monitor
// under the pointer, or by 1 when no monitor is there. For example, (100, 50) on a scale-2 monitor
// is returned as (200, 100).
Result<PhysicalPosition> GtkPlatform::cursorPosition() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = gdk_display_get_default_seat(display);
  // Either a missing seat or a seat with no pointer ends in the NoPointer error.
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer == nullptr) return Error{"NoPointer", "the display has no pointer"};
  int x = 0;
  int y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
  return physicalPosition(x, y, monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1);
}

}  // namespace shell::backend
