// Accelerators as GTK key values and modifier masks.
#include "shell/platform/gtk/gtk_accelerator.hpp"

#include <array>

namespace shell::backend {

namespace {

using Key = Accelerator::Key;

struct NamedKey {
  Key key;
  guint keyval;
};

// Keys whose key values cannot be worked out from a number are looked up here.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {Key::Enter, GDK_KEY_Return},
    {Key::Tab, GDK_KEY_Tab},
    {Key::Space, GDK_KEY_space},
    {Key::Backspace, GDK_KEY_BackSpace},
    {Key::Delete, GDK_KEY_Delete},
    {Key::Insert, GDK_KEY_Insert},
    {Key::Escape, GDK_KEY_Escape},
    {Key::Home, GDK_KEY_Home},
    {Key::End, GDK_KEY_End},
    {Key::PageUp, GDK_KEY_Page_Up},
    {Key::PageDown, GDK_KEY_Page_Down},
    {Key::Up, GDK_KEY_Up},
    {Key::Down, GDK_KEY_Down},
    {Key::Left, GDK_KEY_Left},
    {Key::Right, GDK_KEY_Right},
}};

struct ModifierMask {
  std::uint8_t bit;
  GdkModifierType mask;
};

// Each modifier bit of an accelerator turns into one GDK mask; Alt becomes the first modifier
// mask.
constexpr std::array<ModifierMask, 4> kModifiers = {{
    {Accelerator::Control, GDK_CONTROL_MASK},
    {Accelerator::Shift, GDK_SHIFT_MASK},
    {Accelerator::Alt, GDK_MOD1_MASK},
    {Accelerator::Super, GDK_SUPER_MASK},
}};

guint keyval(const Accelerator& accelerator) {
  switch (accelerator.key) {
    case Key::Character:
      // The characters an accelerator allows are all ASCII, so the char's value is its Unicode
      // code point.
      return gdk_unicode_to_keyval(static_cast<guint32>(accelerator.character));
    case Key::Function:
      // Function keys have consecutive key values: function 5 gives GDK_KEY_F1 plus 4.
      return GDK_KEY_F1 + accelerator.function - 1;
    default:
      for (const auto& named : kNamedKeys) {
        if (named.key == accelerator.key) return named.keyval;
      }
      // A key found nowhere gives 0, which gtkAccelerator turns into no accelerator.
      return 0;
  }
}

}  // namespace

std::optional<GtkAccelerator> gtkAccelerator(const Accelerator& accelerator) {
  // Masks are added one by one: modifiers 3, Control and Shift, give GDK_CONTROL_MASK with
  // GDK_SHIFT_MASK.
  GtkAccelerator out{keyval(accelerator), static_cast<GdkModifierType>(0)};
  for (const auto& modifier : kModifiers) {
    if ((accelerator.modifiers & modifier.bit) != 0) {
      out.modifiers = static_cast<GdkModifierType>(out.modifiers | modifier.mask);
    }
  }
  // A key value of 0 is turned down first; then GTK's own check decides whether it binds the key.
  if (out.key == 0 || !gtk_accelerator_valid(out.key, out.modifiers)) return std::nullopt;
  return out;
}

}  // namespace shell::backend
