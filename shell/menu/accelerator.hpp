// Parsing menu keyboard shortcuts as a page writes them.
#pragma once

// Keyboard shortcuts of menu items, as a page writes them: modifiers and one
// key joined by '+', such as "CmdOrCtrl+Shift+N", "Alt+F4" or "Ctrl+Plus".

#include <string_view>

#include "shell/platform/backend_accelerator.hpp"
#include "shell/runtime/result.hpp"

namespace shell::menu {

// The key record belongs to the platform seam, which binds it to an entry.
using backend::Accelerator;

// Names are matched without regard to case. Modifiers: Ctrl or Control;
// CmdOrCtrl or CommandOrControl (Ctrl here); Shift; Alt or Option; Super,
// Meta, Cmd or Command. Keys: a letter, a digit, F1 to F24, a punctuation
// character other than '+', or a name (Enter, Return, Tab, Space, Backspace,
// Delete, Insert, Escape, Home, End, PageUp, PageDown, Up, Down, Left, Right,
// their Arrow... forms, Plus, Minus, Equal, Comma, Period, Slash, Backslash,
// Semicolon, Quote, BracketLeft, BracketRight, Backquote).
Result<Accelerator> parseAccelerator(std::string_view text);

}  // namespace shell::menu
