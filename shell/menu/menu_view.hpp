// The shown snapshot of a menu, within its budget.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "shell/platform/backend_menu.hpp"
#include "shell/menu/menu_node.hpp"

namespace shell::menu {

// The most entries one shown menu gets. Shared submenus can make a small
// model show as a huge tree; what lies past the budget is left out. Its
// depth needs no bound of its own: the model nests no deeper than
// kMaxMenuDepth.
inline constexpr std::size_t kMaxShownEntries = 10000;

// What runs when an entry of the node is chosen.
using ChoiceFactory = std::function<std::function<void()>(const std::shared_ptr<MenuNode>&)>;

// The snapshot of a menu or submenu's entries that a platform shows.
backend::MenuView menuView(const MenuNode& menu, const ChoiceFactory& choice);

// How one entry looks (text, state, mark, accelerator, icon), for a
// platform to show a change to it in place: no entries, no choice.
backend::MenuEntry entryLook(const MenuNode& node);

}  // namespace shell::menu
