// The platform seam for menus: menu bars and pop-up menus.
#pragma once

// What the shell asks of a platform about menus: a menu bar above a window's
// web view, and menus that pop up at the pointer. The shell hands over a
// snapshot of what to show and builds a new one when the menu's entries
// change; a change to how one entry looks is shown in place. No toolkit type
// appears here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/formats/image.hpp"
#include "shell/platform/backend_accelerator.hpp"
#include "shell/platform/backend_window.hpp"
#include "shell/runtime/result.hpp"

namespace shell::backend {

// What the platform does itself when a standard menu entry is chosen.
enum class StandardAction : std::uint8_t {
  Copy,
  Cut,
  Paste,
  SelectAll,
  Undo,
  Redo,
  Minimize,
  Maximize,    // or restore a maximised window
  Fullscreen,  // or leave full screen
  CloseWindow,
  Quit,
};

struct MenuEntry {
  enum class Kind : std::uint8_t { Item, Check, Separator, Submenu, Standard };

  Kind kind = Kind::Item;
  // The shell's entry that this shows; the same entry may be shown in several
  // places. Only compared, never followed.
  const void* source = nullptr;
  std::string text;
  bool enabled = true;
  bool checked = false;                          // Check
  std::optional<Accelerator> accelerator;        // Item, Check
  std::shared_ptr<const Image> icon;             // Item; may be null
  StandardAction action = StandardAction::Copy;  // Standard
  std::vector<MenuEntry> children;               // Submenu
  // Item, Check: run on the loop thread once the choice has been dispatched,
  // after a check entry has toggled its mark.
  std::function<void()> chosen;
};

struct MenuView {
  std::vector<MenuEntry> entries;
};

// Loop-thread only. An unknown window identifier gives an error.
class MenuControl {
 public:
  virtual ~MenuControl() = default;

  // Shows the entries as the window's menu bar, above its web view, in place
  // of the bar it had. The bar's accelerators work while the window has focus.
  virtual Status setWindowMenu(WindowId window, const MenuView& menu) = 0;
  // Opens the entries as a menu at the pointer, over the window.
  virtual Status popupMenu(WindowId window, const MenuView& menu) = 0;
  // Shows the entry's text, enabled state, check mark, accelerator and icon
  // wherever the window's bar shows an entry of the same source; its place,
  // kind, entries and choice stay as they are.
  virtual Status updateMenuEntry(WindowId window, const MenuEntry& entry) = 0;
};

}  // namespace shell::backend
