// The default menu: File, Edit and Window submenus.
#include "shell/menu/default_menu.hpp"

#include <array>
#include <initializer_list>
#include <string_view>

#include "shell/runtime/fatal.hpp"
#include "shell/menu/menu_structure.hpp"

namespace shell::menu {

namespace {

// `predefined` lists names that findPredefined must know; "separator" may appear more than once.
struct DefaultSubmenu {
  std::string_view text;
  std::initializer_list<std::string_view> predefined;
};

const std::array<DefaultSubmenu, 3> kDefaultMenu = {{
    {"File", {"close_window", "quit"}},
    {"Edit", {"undo", "redo", "separator", "cut", "copy", "paste", "separator", "select_all"}},
    {"Window", {"minimize", "maximize", "fullscreen"}},
}};

// The text is set only when the maker succeeds; an error passes through unchanged.
Result<std::shared_ptr<MenuNode>> node(const NodeMaker& newNode, ItemKind kind,
                                       std::string_view text) {
  auto made = newNode(kind);
  if (made.ok()) made.value()->text = text;
  return made;
}

}  // namespace

// Builds the bar, then builds each submenu, fills it and appends it in table order. The first
// error from the maker or from insertItems is returned, and the nodes built so far are dropped.
Result<std::shared_ptr<MenuNode>> defaultMenu(const NodeMaker& newNode) {
  auto menu = node(newNode, ItemKind::Menu, "");
  if (!menu.ok()) return menu;
  for (const auto& [text, names] : kDefaultMenu) {
    auto submenu = node(newNode, ItemKind::Submenu, text);
    if (!submenu.ok()) return submenu;
    std::vector<std::shared_ptr<MenuNode>> items;
    for (std::string_view name : names) {
      const PredefinedItem* predefined = findPredefined(name);
      // A table name that findPredefined does not know ends the program through fail rather than
      // returning an error.
      if (predefined == nullptr)
        fail("the default menu names no predefined item " + std::string(name));
      auto item = node(newNode, ItemKind::Predefined, predefined->text);
      if (!item.ok()) return item;
      item.value()->predefined = predefined;
      items.push_back(std::move(item).value());
    }
    if (auto status = insertItems(*submenu.value(), 0, std::move(items)); !status.ok())
      return status.error();
    auto& bar = *menu.value();
    // Inserting at items().size() appends, which keeps File, Edit and Window in table order.
    if (auto status = insertItems(bar, bar.items().size(), {std::move(submenu).value()});
        !status.ok())
      return status.error();
  }
  return menu;
}

}  // namespace shell::menu
