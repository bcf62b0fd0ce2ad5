// An accelerator in GTK's terms.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "shell/platform/backend_accelerator.hpp"

namespace shell::backend {

struct GtkAccelerator {
  guint key;
  GdkModifierType modifiers;
};

// The GDK key and modifiers of an accelerator; nothing when GTK would not
// take it as one.
std::optional<GtkAccelerator> gtkAccelerator(const Accelerator& accelerator);

}  // namespace shell::backend
