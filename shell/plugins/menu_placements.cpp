// Showing menus in window bars and pop-ups, and updating what is shown.
#include "shell/plugins/menu_placements.hpp"

#include <nlohmann/json.hpp>

#include "shell/app/app.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/menu/menu_structure.hpp"
#include "shell/menu/menu_view.hpp"

namespace shell {

namespace {

// Runs on the loop thread after the choice has been dispatched. A check
// entry's mark has flipped on screen; the model follows and the other places
// that show the entry are set to it.
void chosen(const App& app, MenuPlacements* placements,
            const std::weak_ptr<menu::MenuNode>& weakNode) {
  auto node = weakNode.lock();
  if (!node) return;
  if (node->kind == menu::ItemKind::Check) {
    node->checked = !node->checked;
    placements->refreshLook(app, *node);
  }
  app.emit(kMenuEvent, node->id);
}

}  // namespace

backend::MenuView MenuPlacements::view(const App& app, const menu::MenuNode& menu) {
  return menu::menuView(menu, [&](const std::shared_ptr<menu::MenuNode>& node) {
    return app.callback([placements = this, weakNode = std::weak_ptr(node)](const App& app) {
      chosen(app, placements, weakNode);
    });
  });
}

Status MenuPlacements::showInWindow(const App& app, backend::WindowId window,
                                    std::shared_ptr<menu::MenuNode> menu) {
  auto status = app.platform().setWindowMenu(window, view(app, *menu));
  if (status.ok()) bars_[window] = std::move(menu);
  return status;
}

Status MenuPlacements::showInEveryWindow(const App& app,
                                         const std::shared_ptr<menu::MenuNode>& menu) {
  for (const auto& [window, entry] : app.windows().snapshot()) {
    if (auto status = showInWindow(app, window, menu); !status.ok()) return status;
  }
  return success();
}

Status MenuPlacements::popup(const App& app, backend::WindowId window, const menu::MenuNode& menu) {
  return app.platform().popupMenu(window, view(app, menu));
}

void MenuPlacements::refresh(const App& app, const menu::MenuNode& changed) {
  forgetClosedWindows(app);
  for (const auto& [window, menu] : bars_) {
    if (menu::reaches(*menu, changed)) {
      (void)app.platform().setWindowMenu(window, view(app, *menu));
    }
  }
}

void MenuPlacements::refreshLook(const App& app, const menu::MenuNode& changed) {
  forgetClosedWindows(app);
  backend::MenuEntry look = menu::entryLook(changed);
  for (const auto& [window, menu] : bars_) {
    if (menu::reaches(*menu, changed)) (void)app.platform().updateMenuEntry(window, look);
  }
}

void MenuPlacements::forgetClosedWindows(const App& app) {
  std::erase_if(bars_, [&](const auto& bar) { return !app.windows().contains(bar.first); });
}

}  // namespace shell
