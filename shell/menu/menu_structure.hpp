// Changing and reading the entries of a menu.
#pragma once

// Changing and reading the entries of a menu or submenu. Every change is
// checked whole before anything moves: a failed change leaves the menu as it
// was. A change costs about the entries it moves and the menus above it
// whose height it changes, never a walk of what lies below.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/menu/menu_node.hpp"

namespace shell::menu {

// The most entries one menu or submenu may hold.
inline constexpr std::size_t kMaxMenuItems = 1000;
// The most levels of entries below any node: as deep as a menu is shown.
inline constexpr std::size_t kMaxMenuDepth = 16;

// Puts the items, in order, before the entry at `position` (the count of
// entries: at the end). A menu cannot be an entry, a submenu cannot come to
// hold itself, directly or further down, and no menu may come to nest more
// than kMaxMenuDepth levels of entries. Each new place grows the menu's
// charge by one.
Status insertItems(MenuNode& menu, std::size_t position,
                   std::vector<std::shared_ptr<MenuNode>> items);
// Takes out the first entry that is `item`.
Status removeItem(MenuNode& menu, const MenuNode& item);
Result<std::shared_ptr<MenuNode>> removeItemAt(MenuNode& menu, std::size_t position);
// The first direct entry with the id, or null.
std::shared_ptr<MenuNode> findItem(const MenuNode& menu, std::string_view id);
// Whether `target` is `from` or stands anywhere below it.
bool reaches(const MenuNode& from, const MenuNode& target);

}  // namespace shell::menu
