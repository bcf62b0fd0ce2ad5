#include "shell/menu/default_menu.hpp"

#include <array>
#include <initializer_list>
#include <string_view>

#include "shell/fatal.hpp"

namespace shell::menu {

namespace {

struct DefaultSubmenu {
  std::string_view text;
  std::initializer_list<std::string_view> predefined;
};

const std::array<DefaultSubmenu, 3> kDefaultMenu = {{
    {"File", {"close_window", "quit"}},
    {"Edit", {"undo", "redo", "separator", "cut", "copy", "paste", "separator", "select_all"}},
    {"Window", {"minimize", "maximize", "fullscreen"}},
}};

std::shared_ptr<MenuNode> node(ItemKind kind, std::string id, std::string_view text) {
  auto made = std::make_shared<MenuNode>();
  made->kind = kind;
  made->id = std::move(id);
  made->text = text;
  return made;
}

}  // namespace

std::shared_ptr<MenuNode> defaultMenu(const std::function<std::string()>& newId) {
  auto menu = node(ItemKind::Menu, newId(), "");
  for (const auto& [text, names] : kDefaultMenu) {
    auto submenu = node(ItemKind::Submenu, newId(), text);
    for (std::string_view name : names) {
      const PredefinedItem* predefined = findPredefined(name);
      if (predefined == nullptr)
        fail("the default menu names no predefined item " + std::string(name));
      auto item = node(ItemKind::Predefined, newId(), predefined->text);
      item->predefined = predefined;
      submenu->items.push_back(std::move(item));
    }
    menu->items.push_back(std::move(submenu));
  }
  return menu;
}

}  // namespace shell::menu
