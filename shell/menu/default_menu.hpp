#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/menu/menu_node.hpp"

namespace shell::menu {

// A menu of File, Edit and Window submenus made of predefined entries: the
// window's closing, quitting, editing of the page's text, and the window's
// size. `newId` names each new entry.
std::shared_ptr<MenuNode> defaultMenu(const std::function<std::string()>& newId);

}  // namespace shell::menu
