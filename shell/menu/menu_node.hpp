// The menu model's node: a menu, a submenu or an entry.
#pragma once

// The shell's model of menus: a menu holds entries, a submenu is an entry
// that holds entries of its own. An entry may stand in several menus at once
// and a menu may be shown in several places; the model is the one truth that
// every shown copy is built from. Loop-thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/app/held_budget.hpp"
#include "shell/formats/image.hpp"
#include "shell/menu/accelerator.hpp"
#include "shell/menu/predefined_items.hpp"
#include "shell/runtime/result.hpp"

namespace shell::menu {

enum class ItemKind : std::uint8_t { Menu, Submenu, Item, Check, Icon, Predefined };

// As a page writes a kind: "menu", "submenu", "item", "check", "icon", "predefined".
std::string_view kindName(ItemKind kind);
std::optional<ItemKind> kindFromName(std::string_view name);

class MenuNode {
 public:
  MenuNode() = default;
  MenuNode(const MenuNode&) = delete;
  MenuNode& operator=(const MenuNode&) = delete;
  // Frees the entries it is the last holder of, and theirs, one at a time
  // from a list: however a menu is built, freeing it keeps the stack flat.
  ~MenuNode();

  ItemKind kind = ItemKind::Item;
  std::string id;  // the page's name for the entry, sent back when it is chosen
  std::string text;
  bool enabled = true;
  bool checked = false;                        // Check
  std::optional<Accelerator> accelerator;      // Item, Check, Icon
  std::shared_ptr<const Image> icon;           // Icon; may be null
  const PredefinedItem* predefined = nullptr;  // Predefined
  std::optional<std::uint32_t> handle;         // the page's resource id while it holds one
  // What the node counts against, one for itself and one for each of its
  // places for entries; an empty charge counts nothing.
  HeldBudget::Charge charge;

  // Menu, Submenu: the entries, in order. They change only through the
  // functions of menu_structure.hpp, which keep the links below exact.
  const std::vector<std::shared_ptr<MenuNode>>& items() const { return items_; }
  // The levels of entries below the node: 0 without entries, else one more
  // than its tallest entry's.
  std::size_t height() const { return height_; }

 private:
  friend struct MenuLinks;  // menu_structure.cpp

  // Moves the entries to `into`, unlinking this node from each.
  void releaseItems(std::vector<std::shared_ptr<MenuNode>>& into);
  void unlinkHolder(MenuNode& holder);

  std::vector<std::shared_ptr<MenuNode>> items_;
  // The nodes that hold this one, each with the count of its places there.
  // Not owning: a holder unlinks itself when it lets go of an entry.
  std::unordered_map<MenuNode*, std::uint32_t> holders_;
  std::size_t height_ = 0;
};

// Reading and changing one property; a kind without it is an error.
Result<std::string> text(const MenuNode& node);
Status setText(MenuNode& node, std::string text);
Result<bool> isEnabled(const MenuNode& node);
Status setEnabled(MenuNode& node, bool enabled);
Status setAccelerator(MenuNode& node, std::optional<Accelerator> accelerator);
Result<bool> isChecked(const MenuNode& node);
Status setChecked(MenuNode& node, bool checked);
Status setIcon(MenuNode& node, std::shared_ptr<const Image> icon);
// Succeeds for a menu or a submenu: the kinds that hold entries.
Status requireItems(const MenuNode& node);

}  // namespace shell::menu
