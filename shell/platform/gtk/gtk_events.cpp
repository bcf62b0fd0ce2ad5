// The backend's GDK event handler: a close request reaches its window even
// while one of our pop-up menus holds the grab.
#include <vector>

#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

void GtkPlatform::installEventHandler() {
  gdk_event_handler_set(&GtkPlatform::onGdkEvent, this, nullptr);
}

// GTK drops a delete event for a toplevel outside the current grab, and a
// pop-up menu holds it while shown: the pop-ups close first.
void GtkPlatform::onGdkEvent(GdkEvent* event, gpointer data) {
  auto* self = static_cast<GtkPlatform*>(data);
  if (event->type == GDK_DELETE && !self->popups_.empty() && self->isToplevel(event->any.window)) {
    self->closePopups();
  }
  gtk_main_do_event(event);
}

bool GtkPlatform::isToplevel(GdkWindow* surface) const {
  for (const auto& [id, native] : windows_) {
    if (surface != nullptr && gtk_widget_get_window(native.window) == surface) return true;
  }
  return false;
}

void GtkPlatform::closePopups() {
  // Each pop-up leaves the list as it closes.
  std::vector<GtkWidget*> shown = popups_;
  for (GtkWidget* popup : shown) gtk_menu_shell_deactivate(GTK_MENU_SHELL(popup));
}

}  // namespace shell::backend
