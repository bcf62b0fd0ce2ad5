#pragma once

// Keyboard shortcuts of menu items, as a page writes them: modifiers and one
// key joined by '+', such as "CmdOrCtrl+Shift+N", "Alt+F4" or "Ctrl+Plus".

#include <cstdint>
#include <string_view>

#include "shell/runtime/result.hpp"

namespace shell::menu {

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

// Names are matched without regard to case. Modifiers: Ctrl or Control;
// CmdOrCtrl or CommandOrControl (Ctrl here); Shift; Alt or Option; Super,
// Meta, Cmd or Command. Keys: a letter, a digit, F1 to F24, a punctuation
// character other than '+', or a name (Enter, Return, Tab, Space, Backspace,
// Delete, Insert, Escape, Home, End, PageUp, PageDown, Up, Down, Left, Right,
// their Arrow... forms, Plus, Minus, Equal, Comma, Period, Slash, Backslash,
// Semicolon, Quote, BracketLeft, BracketRight, Backquote).
Result<Accelerator> parseAccelerator(std::string_view text);

}  // namespace shell::menu
