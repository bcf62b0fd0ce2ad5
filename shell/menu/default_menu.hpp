// Making the default menu.
#pragma once

#include <functional>
#include <memory>

#include "shell/menu/menu_node.hpp"

namespace shell::menu {

// Makes a node of the kind, named and charged as its maker wants, or an error.
using NodeMaker = std::function<Result<std::shared_ptr<MenuNode>>(ItemKind)>;

// A menu of File, Edit and Window submenus made of predefined entries: the
// window's closing, quitting, editing of the page's text, and the window's
// size. `newNode` makes each node; its first error is the result.
Result<std::shared_ptr<MenuNode>> defaultMenu(const NodeMaker& newNode);

}  // namespace shell::menu
