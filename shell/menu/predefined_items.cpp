// The table of predefined menu items.
#include "shell/menu/predefined_items.hpp"

#include <algorithm>
#include <array>

namespace shell::menu {

namespace {

using Action = backend::StandardAction;

// A name not in this table finds nothing; the separator carries no action and no text of its own.
constexpr std::array<PredefinedItem, 12> kItems = {{
    {"separator", "", std::nullopt},
    {"copy", "Copy", Action::Copy},
    {"cut", "Cut", Action::Cut},
    {"paste", "Paste", Action::Paste},
    {"select_all", "Select All", Action::SelectAll},
    {"undo", "Undo", Action::Undo},
    {"redo", "Redo", Action::Redo},
    {"minimize", "Minimize", Action::Minimize},
    {"maximize", "Maximize", Action::Maximize},
    {"fullscreen", "Toggle Full Screen", Action::Fullscreen},
    {"close_window", "Close Window", Action::CloseWindow},
    {"quit", "Quit", Action::Quit},
}};

}  // namespace

// The span views the static table and stays valid for the whole run.
std::span<const PredefinedItem> predefinedItems() { return kItems; }

// The pointer is into the static table, so a node may keep it as long as it likes.
const PredefinedItem* findPredefined(std::string_view name) {
  auto it = std::ranges::find(kItems, name, &PredefinedItem::name);
  return it == kItems.end() ? nullptr : &*it;
}

}  // namespace shell::menu
