// Window geometry, states, title, theme and maximising on GTK.

#include <cctype>
#include <string_view>

#include "shell/platform/gtk/gtk_geometry.hpp"
#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

GtkWindow* gtkWindow(const NativeWindow* native) { return GTK_WINDOW(native->window); }

// GTK's scale factor is a whole number, for example 2 on a doubled display.
int scaleOf(const NativeWindow* native) { return gtk_widget_get_scale_factor(native->window); }

// The toplevel's GDK window once it is realised, else null.
GdkWindow* gdkWindow(const NativeWindow* native) { return gtk_widget_get_window(native->window); }

// False for any flag while the window is not yet realised, since it has no GDK window to ask.
bool hasGdkState(const NativeWindow* native, GdkWindowState flag) {
  GdkWindow* window = gdkWindow(native);
  return window != nullptr && (gdk_window_get_state(window) & flag) != 0;
}

// Only the text is lowered, so the suffix must be given in lower case; "Adwaita-Dark" matches
// "-dark", but a suffix "-Dark" would never match.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text.remove_prefix(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

// The shared lookup behind every query here, turning an unknown id into a `WindowNotFound` error.
Result<NativeWindow*> GtkPlatform::findExisting(WindowId id) {
  if (NativeWindow* native = find(id)) return native;
  return Error{"WindowNotFound", "no window with this identifier"};
}

Result<double> GtkPlatform::scaleFactor(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  // Always a whole number such as 1.0 or 2.0, as it comes from GTK's integer scale.
  return static_cast<double>(scaleOf(native.value()));
}

// A realised window reports where its client area lies on screen; before realisation the position
// GTK keeps for the window is used instead.
Result<PhysicalPosition> GtkPlatform::innerPosition(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  int x = 0;
  int y = 0;
  if (GdkWindow* window = gdkWindow(native.value())) {
    gdk_window_get_origin(window, &x, &y);
  } else {
    gtk_window_get_position(gtkWindow(native.value()), &x, &y);
  }
  return physicalPosition(x, y, scaleOf(native.value()));
}

// The frame extents include the window manager's decorations; before realisation this falls back
// to the inner position, so the two agree then.
Result<PhysicalPosition> GtkPlatform::outerPosition(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GdkWindow* window = gdkWindow(native.value());
  if (window == nullptr) return innerPosition(id);
  GdkRectangle frame;
  gdk_window_get_frame_extents(window, &frame);
  return physicalPosition(frame.x, frame.y, scaleOf(native.value()));
}

// GTK's idea of the client area's size, scaled like the positions above.
Result<PhysicalSize> GtkPlatform::innerSize(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  int width = 0;
  int height = 0;
  gtk_window_get_size(gtkWindow(native.value()), &width, &height);
  return physicalSize(width, height, scaleOf(native.value()));
}

// Before realisation this falls back to the inner size, as the frame is not known yet.
Result<PhysicalSize> GtkPlatform::outerSize(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GdkWindow* window = gdkWindow(native.value());
  if (window == nullptr) return innerSize(id);
  GdkRectangle frame;
  gdk_window_get_frame_extents(window, &frame);
  return physicalSize(frame.width, frame.height, scaleOf(native.value()));
}

// States read from GDK flags (fullscreen, minimized, always on top) are false until the window is
// realised; the rest come from GTK's own properties.
Result<bool> GtkPlatform::windowState(WindowId id, WindowState state) {
  auto found = findExisting(id);
  if (!found.ok()) return found.error();
  const NativeWindow* native = found.value();
  GtkWindow* window = gtkWindow(native);
  switch (state) {
    case WindowState::Fullscreen:
      return hasGdkState(native, GDK_WINDOW_STATE_FULLSCREEN);
    case WindowState::Minimized:
      return hasGdkState(native, GDK_WINDOW_STATE_ICONIFIED);
    case WindowState::Maximized:
      return static_cast<bool>(gtk_window_is_maximized(window));
    case WindowState::Focused:
      return static_cast<bool>(gtk_window_is_active(window));
    case WindowState::Decorated:
      return static_cast<bool>(gtk_window_get_decorated(window));
    case WindowState::Resizable:
    // GTK lets the window manager maximise exactly the resizable windows.
    case WindowState::Maximizable:
      return static_cast<bool>(gtk_window_get_resizable(window));
    case WindowState::Minimizable:
      // Window managers offer to iconify windows of the normal type.
      return gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_NORMAL;
    case WindowState::Closable:
      return static_cast<bool>(gtk_window_get_deletable(window));
    case WindowState::Visible:
      return static_cast<bool>(gtk_widget_get_visible(native->window));
    case WindowState::Enabled:
      return static_cast<bool>(gtk_widget_get_sensitive(native->window));
    case WindowState::AlwaysOnTop:
      return hasGdkState(native, GDK_WINDOW_STATE_ABOVE);
  }
  // Reached only for a value outside the listed states.
  return Error{"InvalidState", "unknown window state"};
}

Result<std::string> GtkPlatform::windowTitle(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  const char* title = gtk_window_get_title(gtkWindow(native.value()));
  // A window with no title gives an empty string.
  return std::string(title != nullptr ? title : "");
}

Result<Theme> GtkPlatform::theme(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GtkSettings* settings = gtk_widget_get_settings(native.value()->window);
  gboolean preferDark = FALSE;
  gchar* themeName = nullptr;
  // The theme name comes back as a fresh copy that must be freed below.
  g_object_get(settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name",
               &themeName, nullptr);
  std::string_view name = themeName != nullptr ? themeName : "";
  // Dark when the application prefers dark, or the theme name ends in "-dark" or ":dark" in any
  // case; "Adwaita:dark" is dark and "Adwaita" is light.
  bool dark = preferDark || endsWithNoCase(name, "-dark") || endsWithNoCase(name, ":dark");
  // Freed only after its last use, since `name` views into this string.
  g_free(themeName);
  return dark ? Theme::kDark : Theme::kLight;
}

Status GtkPlatform::toggleMaximize(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  toggleMaximized(gtkWindow(native.value()));
  return success();
}

}  // namespace shell::backend
