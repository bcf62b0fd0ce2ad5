// A keyboard shortcut as the platform binds it.
#pragma once

// A keyboard shortcut as the platform binds it to a menu entry: modifier bits
// and one key.

#include <cstdint>

namespace shell::backend {

struct Accelerator {
  enum Modifier : std::uint8_t { Control = 1, Shift = 2, Alt = 4, Super = 8 };
  enum class Key : std::uint8_t {
    Character,  // `character`
    Function,   // F`function`
    Enter,
    Tab,
    Space,
    Backspace,
    Delete,
    Insert,
    Escape,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
  };

  std::uint8_t modifiers = 0;  // Modifier bits
  Key key = Key::Character;
  // Key::Character: a lower-case letter, a digit or one of +-=,./;'[]\`
  char character = 0;
  std::uint8_t function = 0;  // Key::Function: 1 to 24

  bool operator==(const Accelerator&) const = default;
};

}  // namespace shell::backend
