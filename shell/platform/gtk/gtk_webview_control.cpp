// The web view's place in its window, and its inspector, on WebKitGTK.

#include "shell/platform/gtk/gtk_geometry.hpp"
#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

// The web view widget's allocation as GTK last laid it out, in unscaled units.
GtkAllocation allocationOf(const NativeWindow* native) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(GTK_WIDGET(native->webview), &allocation);
  return allocation;
}

}  // namespace

// The allocation's origin, converted with the toplevel's scale factor; an unknown window gives the
// lookup's error.
Result<PhysicalPosition> GtkPlatform::webviewPosition(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GtkAllocation allocation = allocationOf(native.value());
  return physicalPosition(allocation.x, allocation.y,
                          gtk_widget_get_scale_factor(native.value()->window));
}

Result<PhysicalSize> GtkPlatform::webviewSize(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  GtkAllocation allocation = allocationOf(native.value());
  return physicalSize(allocation.width, allocation.height,
                      gtk_widget_get_scale_factor(native.value()->window));
}

// The inspector counts as open when it has its own web view, so each call closes an open inspector
// or shows a closed one.
Status GtkPlatform::toggleDevtools(WindowId id) {
  auto native = findExisting(id);
  if (!native.ok()) return native.error();
  WebKitWebView* webview = native.value()->webview;
  // The inspector needs the developer extras; they stay on once asked for.
  webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(webview), TRUE);
  WebKitWebInspector* inspector = webkit_web_view_get_inspector(webview);
  if (webkit_web_inspector_get_web_view(inspector) != nullptr) {
    webkit_web_inspector_close(inspector);
  } else {
    webkit_web_inspector_show(inspector);
  }
  return success();
}

}  // namespace shell::backend
