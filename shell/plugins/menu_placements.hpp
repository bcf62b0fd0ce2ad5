// Where menus are shown: menu bars and pop-ups.
#pragma once

// Where menus are shown: each window's menu bar and pop-ups. Every change
// to a node is shown in each window whose bar holds it: a bar whose entries
// changed is built again, a changed look is shown in place. Choosing an
// entry tells the pages through the event "tolvark://menu" with the entry's
// id as the payload.

#include <map>
#include <memory>

#include "shell/menu/menu_node.hpp"
#include "shell/platform/backend.hpp"

namespace shell {

class App;

inline constexpr const char* kMenuEvent = "tolvark://menu";

class MenuPlacements {
 public:
  // The bar of one window, or of every open window.
  Status showInWindow(const App& app, backend::WindowId window,
                      std::shared_ptr<menu::MenuNode> menu);
  Status showInEveryWindow(const App& app, const std::shared_ptr<menu::MenuNode>& menu);
  Status popup(const App& app, backend::WindowId window, const menu::MenuNode& menu);
  // Shows the bars that hold `changed`, whose entries changed, again.
  void refresh(const App& app, const menu::MenuNode& changed);
  // Shows the new look of `changed` (text, state, mark, accelerator, icon)
  // in the bars that hold it.
  void refreshLook(const App& app, const menu::MenuNode& changed);

 private:
  backend::MenuView view(const App& app, const menu::MenuNode& menu);
  void forgetClosedWindows(const App& app);

  std::map<backend::WindowId, std::shared_ptr<menu::MenuNode>> bars_;
};

}  // namespace shell
