#include "shell/menu/menu_structure.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace shell::menu {

namespace {

Error menuError(std::string detail) { return Error{"MenuError", std::move(detail)}; }

std::string quoted(const MenuNode& node) { return "`" + node.id + "`"; }

}  // namespace

bool reaches(const MenuNode& from, const MenuNode& target) {
  // Entries are shared, so the same submenu may turn up on many paths.
  std::set<const MenuNode*> seen;
  std::vector<const MenuNode*> pending = {&from};
  while (!pending.empty()) {
    const MenuNode* node = pending.back();
    pending.pop_back();
    if (node == &target) return true;
    if (!seen.insert(node).second) continue;
    for (const auto& item : node->items) pending.push_back(item.get());
  }
  return false;
}

Status insertItems(MenuNode& menu, std::size_t position,
                   std::vector<std::shared_ptr<MenuNode>> items) {
  if (auto status = requireItems(menu); !status.ok()) return status;
  if (position > menu.items.size()) {
    return menuError("position " + std::to_string(position) + " is past the end of " +
                     quoted(menu) + ", which has " + std::to_string(menu.items.size()) +
                     " entries");
  }
  if (items.size() > kMaxMenuItems - menu.items.size()) {
    return menuError(quoted(menu) + " would hold more than " + std::to_string(kMaxMenuItems) +
                     " entries");
  }
  for (const auto& item : items) {
    if (item->kind == ItemKind::Menu) {
      return menuError("the menu " + quoted(*item) +
                       " cannot be an entry of another menu; use a submenu");
    }
    if (reaches(*item, menu)) {
      return menuError("the submenu " + quoted(*item) + " cannot hold itself");
    }
  }
  menu.items.insert(menu.items.begin() + static_cast<std::ptrdiff_t>(position),
                    std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  return success();
}

Status removeItem(MenuNode& menu, const MenuNode& item) {
  if (auto status = requireItems(menu); !status.ok()) return status;
  auto it =
      std::ranges::find_if(menu.items, [&](const auto& entry) { return entry.get() == &item; });
  if (it == menu.items.end()) {
    return menuError(quoted(item) + " is not an entry of " + quoted(menu));
  }
  menu.items.erase(it);
  return success();
}

Result<std::shared_ptr<MenuNode>> removeItemAt(MenuNode& menu, std::size_t position) {
  if (auto status = requireItems(menu); !status.ok()) return status.error();
  if (position >= menu.items.size()) {
    return menuError(quoted(menu) + " has no entry at position " + std::to_string(position) +
                     "; it has " + std::to_string(menu.items.size()));
  }
  auto it = menu.items.begin() + static_cast<std::ptrdiff_t>(position);
  std::shared_ptr<MenuNode> removed = std::move(*it);
  menu.items.erase(it);
  return removed;
}

std::shared_ptr<MenuNode> findItem(const MenuNode& menu, std::string_view id) {
  auto it = std::ranges::find_if(menu.items, [&](const auto& entry) { return entry->id == id; });
  return it == menu.items.end() ? nullptr : *it;
}

}  // namespace shell::menu
