// Inserting and removing menu entries under the nesting and cycle rules.
#include "shell/menu/menu_structure.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace shell::menu {

namespace {

// Every structural failure is reported under the one error name MenuError, with the detail saying
// which rule the change broke.
Error menuError(std::string detail) { return Error{"MenuError", std::move(detail)}; }

// Names a node in error messages by its id, between backticks.
std::string quoted(const MenuNode& node) { return "`" + node.id + "`"; }

}  // namespace

// The links between nodes: entries down, holders up, and the heights that
// follow from them.
struct MenuLinks {
  using Heights = std::unordered_map<MenuNode*, std::size_t>;

  // A holder is taller than what it holds, so the search goes up from
  // `target` through the holders shorter than `from` only.
  static bool reaches(const MenuNode& from, const MenuNode& target) {
    // A node reaches itself, so putting a submenu into itself is caught before any search.
    if (&from == &target) return true;
    std::vector<const MenuNode*> pending = {&target};
    std::unordered_set<const MenuNode*> seen;
    while (!pending.empty()) {
      const MenuNode* node = pending.back();
      pending.pop_back();
      for (const auto& [holder, places] : node->holders_) {
        if (holder == &from) return true;
        // Anything below `from` is shorter than it, so a holder as tall as `from` or taller cannot
        // lead back to it; the seen set keeps a node held in several menus from being searched
        // twice.
        if (holder->height_ < from.height_ && seen.insert(holder).second) pending.push_back(holder);
      }
    }
    return false;
  }

  // The new heights of `menu` and of the nodes above it once `menu` is
  // `height` levels high; an error when one would pass kMaxMenuDepth.
  static Result<Heights> raised(MenuNode& menu, std::size_t height, const MenuNode& added) {
    // Heights are gathered in a map and not written, so a change that fails here leaves the model
    // as it was.
    Heights heights;
    std::vector<std::pair<MenuNode*, std::size_t>> pending = {{&menu, height}};
    while (!pending.empty()) {
      auto [node, candidate] = pending.back();
      pending.pop_back();
      // A candidate no higher than the node's present height changes nothing there or above, so
      // that branch stops: adding a submenu of height 1 to a menu of height 3 gives candidate 2
      // and raises nothing.
      if (candidate <= node->height_) continue;
      auto [it, fresh] = heights.try_emplace(node, candidate);
      // A node reached along two paths keeps the higher candidate; a lower one arriving later is
      // dropped.
      if (!fresh) {
        if (candidate <= it->second) continue;
        it->second = candidate;
      }
      // With kMaxMenuDepth 16, a node may reach 16 levels; 17 fails, naming the first node found
      // too deep.
      if (candidate > kMaxMenuDepth) {
        return menuError("menus nest at most " + std::to_string(kMaxMenuDepth) +
                         " levels deep: with " + quoted(added) + " in " + quoted(menu) + ", " +
                         quoted(*node) + " would be " + std::to_string(candidate) + " levels deep");
      }
      // Each holder stands one level above, once per holder whatever its count of places.
      for (const auto& [holder, places] : node->holders_)
        pending.emplace_back(holder, candidate + 1);
    }
    return heights;
  }

  static void insert(MenuNode& menu, std::size_t position,
                     std::vector<std::shared_ptr<MenuNode>> items, const Heights& heights) {
    // One count per copy: an item listed twice in `items` ends with a count of two under `menu`.
    for (const auto& item : items) ++item->holders_[&menu];
    menu.items_.insert(menu.items_.begin() + static_cast<std::ptrdiff_t>(position),
                       std::make_move_iterator(items.begin()),
                       std::make_move_iterator(items.end()));
    // The heights were worked out by raised before the insert, against the links as they were.
    for (const auto& [node, height] : heights) node->height_ = height;
  }

  static std::shared_ptr<MenuNode> remove(MenuNode& menu, std::size_t position) {
    auto it = menu.items_.begin() + static_cast<std::ptrdiff_t>(position);
    // Moved out before the erase so the node stays alive to be returned even when `menu` held its
    // last reference.
    std::shared_ptr<MenuNode> removed = std::move(*it);
    menu.items_.erase(it);
    removed->unlinkHolder(menu);
    // Gives back the one unit this place counted, matching the grow by one per item in
    // insertItems.
    menu.charge.shrink(1);
    lower(menu);
    return removed;
  }

  // Sets the node's height from its entries, and so on up while it changes.
  // Heights grow by one per level up, so this goes at most kMaxMenuDepth
  // levels deep.
  static void lower(MenuNode& node) {
    // One above the tallest entry: entries of heights 0 and 2 give 3; no entries give 0.
    std::size_t height = 0;
    for (const auto& item : node.items_) height = std::max(height, item->height_ + 1);
    // Stops where the height is unchanged, so only the holders whose height falls are visited.
    if (height == node.height_) return;
    node.height_ = height;
    for (const auto& [holder, places] : node.holders_) lower(*holder);
  }
};

// MenuLinks, as MenuNode's friend, is what reads holders_ and height_; this passes the search on
// to it.
bool reaches(const MenuNode& from, const MenuNode& target) {
  return MenuLinks::reaches(from, target);
}

Status insertItems(MenuNode& menu, std::size_t position,
                   std::vector<std::shared_ptr<MenuNode>> items) {
  if (auto status = requireItems(menu); !status.ok()) return status;
  if (position > menu.items().size()) {
    return menuError("position " + std::to_string(position) + " is past the end of " +
                     quoted(menu) + ", which has " + std::to_string(menu.items().size()) +
                     " entries");
  }
  // Written as a subtraction so a huge count of items cannot wrap a sum; insertItems keeps a
  // menu's size at most kMaxMenuItems, so the difference does not wrap either.
  if (items.size() > kMaxMenuItems - menu.items().size()) {
    return menuError(quoted(menu) + " would hold more than " + std::to_string(kMaxMenuItems) +
                     " entries");
  }
  const MenuNode* tallest = nullptr;
  for (const auto& item : items) {
    if (item->kind == ItemKind::Menu) {
      return menuError("the menu " + quoted(*item) +
                       " cannot be an entry of another menu; use a submenu");
    }
    // If `menu` is the item or stands below it, holding the item would make a cycle.
    if (reaches(*item, menu)) {
      return menuError("the submenu " + quoted(*item) + " cannot hold itself");
    }
    // Only the tallest item can raise the menu's height, so only its height is kept.
    if (tallest == nullptr || item->height() > tallest->height()) tallest = item.get();
  }
  // An empty list changes nothing and charges nothing.
  if (tallest == nullptr) return success();
  // A tallest item of height 2 asks for the menu to be at least 3 levels high.
  auto heights = MenuLinks::raised(menu, tallest->height() + 1, *tallest);
  if (!heights.ok()) return heights.error();
  // The charge is the last check that can fail, so on failure no link or height has moved.
  if (auto status = menu.charge.grow(items.size()); !status.ok()) return status;
  MenuLinks::insert(menu, position, std::move(items), heights.value());
  return success();
}

Status removeItem(MenuNode& menu, const MenuNode& item) {
  if (auto status = requireItems(menu); !status.ok()) return status;
  // Compared by address: only that very node, at its first place, is taken out.
  auto it =
      std::ranges::find_if(menu.items(), [&](const auto& entry) { return entry.get() == &item; });
  if (it == menu.items().end()) {
    return menuError(quoted(item) + " is not an entry of " + quoted(menu));
  }
  MenuLinks::remove(menu, static_cast<std::size_t>(it - menu.items().begin()));
  return success();
}

Result<std::shared_ptr<MenuNode>> removeItemAt(MenuNode& menu, std::size_t position) {
  if (auto status = requireItems(menu); !status.ok()) return status.error();
  if (position >= menu.items().size()) {
    return menuError(quoted(menu) + " has no entry at position " + std::to_string(position) +
                     "; it has " + std::to_string(menu.items().size()));
  }
  // The removed entry goes back to the caller, who may keep it alive or place it elsewhere.
  return MenuLinks::remove(menu, position);
}

std::shared_ptr<MenuNode> findItem(const MenuNode& menu, std::string_view id) {
  // Only direct entries are searched, with no descent into submenus; of entries sharing an id the
  // first wins.
  auto it = std::ranges::find_if(menu.items(), [&](const auto& entry) { return entry->id == id; });
  return it == menu.items().end() ? nullptr : *it;
}

}  // namespace shell::menu
