// The platform seam for windows, web views and monitors.
#pragma once

// What the shell asks of a platform about its windows, web views and
// monitors. Positions and sizes are physical pixels: the platform's logical
// units times the scale factor. No toolkit type appears here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/config/window_config.hpp"
#include "shell/runtime/result.hpp"

namespace shell::backend {

using WindowId = std::uint64_t;
// A document shown in a frame of a window's web view, numbered by the shell.
using PageId = std::uint64_t;

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

struct PhysicalRect {
  PhysicalPosition position;
  PhysicalSize size;
  bool operator==(const PhysicalRect&) const = default;
};

struct Monitor {
  std::optional<std::string> name;
  PhysicalPosition position;
  PhysicalSize size;
  double scaleFactor = 1;
  // The part of the monitor that panels and docks leave to windows.
  PhysicalRect workArea;
  bool operator==(const Monitor&) const = default;
};

// The yes-or-no states of a window that the platform reports.
enum class WindowState {
  Fullscreen,
  Minimized,
  Maximized,
  Focused,
  Decorated,
  Resizable,
  Maximizable,
  Minimizable,
  Closable,
  Visible,
  Enabled,
  AlwaysOnTop,
};

// Loop-thread only. An unknown window identifier gives an error.
class WindowControl {
 public:
  virtual ~WindowControl() = default;

  virtual Result<double> scaleFactor(WindowId window) = 0;
  // The client area's top-left corner on the screen.
  virtual Result<PhysicalPosition> innerPosition(WindowId window) = 0;
  // The top-left corner of the frame, decorations included.
  virtual Result<PhysicalPosition> outerPosition(WindowId window) = 0;
  virtual Result<PhysicalSize> innerSize(WindowId window) = 0;
  virtual Result<PhysicalSize> outerSize(WindowId window) = 0;
  virtual Result<bool> windowState(WindowId window, WindowState state) = 0;
  virtual Result<std::string> windowTitle(WindowId window) = 0;
  virtual Result<Theme> theme(WindowId window) = 0;
  // Maximises a window that is not maximised, restores one that is.
  virtual Status toggleMaximize(WindowId window) = 0;

  // The monitor that holds most of the window, if the platform knows one.
  virtual Result<std::optional<Monitor>> currentMonitor(WindowId window) = 0;
  virtual std::optional<Monitor> primaryMonitor() = 0;
  virtual std::vector<Monitor> availableMonitors() = 0;
  virtual Result<PhysicalPosition> cursorPosition() = 0;

  // The window's web view: its place inside the window and its size.
  virtual Result<PhysicalPosition> webviewPosition(WindowId window) = 0;
  virtual Result<PhysicalSize> webviewSize(WindowId window) = 0;
  // Opens the web view's inspector, or closes it when it is open.
  virtual Status toggleDevtools(WindowId window) = 0;
};

}  // namespace shell::backend
