#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "shell/backend_menu.hpp"
#include "shell/menu/menu_node.hpp"

namespace shell::menu {

// The most entries one shown menu gets. Shared submenus can make a small
// model show as a huge tree; what lies past the budget is left out.
inline constexpr std::size_t kMaxShownEntries = 10000;
// Submenus nested deeper than this are shown empty.
inline constexpr std::size_t kMaxShownDepth = 16;

// What runs when an entry of the node is chosen.
using ChoiceFactory = std::function<std::function<void()>(const std::shared_ptr<MenuNode>&)>;

// The snapshot of a menu or submenu's entries that a platform shows.
backend::MenuView menuView(const MenuNode& menu, const ChoiceFactory& choice);

}  // namespace shell::menu
