// Showing menus in window bars and pop-ups, and updating what is shown.
#include "shell/plugins/menu_placements.hpp"

#include "shell/app/app_state.hpp"
#include "shell/menu/menu_structure.hpp"
#include "shell/menu/menu_view.hpp"
#include "shell/plugins/builtin_plugins.hpp"

namespace shell {

namespace {

// Runs on the loop thread after the choice has been dispatched. A check
// entry's mark has flipped on screen; the model follows and the other places
// that show the entry are set to it.
void chosen(const std::weak_ptr<AppState>& weakState, MenuPlacements* placements,
            const std::weak_ptr<menu::MenuNode>& weakNode) {
  auto state = weakState.lock();
  auto node = weakNode.lock();
  if (!state || !node) return;
  state->guard([&] {
    if (node->kind == menu::ItemKind::Check) {
      node->checked = !node->checked;
      placements->refreshLook(state, *node);
    }
    emitEvent(*state, kMenuEvent, node->id);
  });
}

}  // namespace

backend::MenuView MenuPlacements::view(const std::shared_ptr<AppState>& state,
                                       const menu::MenuNode& menu) {
  std::weak_ptr<AppState> weakState = state;
  return menu::menuView(menu, [&](const std::shared_ptr<menu::MenuNode>& node) {
    return [weakState, placements = this, weakNode = std::weak_ptr(node)] {
      chosen(weakState, placements, weakNode);
    };
  });
}

Status MenuPlacements::showInWindow(const std::shared_ptr<AppState>& state,
                                    backend::WindowId window,
                                    std::shared_ptr<menu::MenuNode> menu) {
  auto status = state->platform->setWindowMenu(window, view(state, *menu));
  if (status.ok()) bars_[window] = std::move(menu);
  return status;
}

Status MenuPlacements::showInEveryWindow(const std::shared_ptr<AppState>& state,
                                         const std::shared_ptr<menu::MenuNode>& menu) {
  std::vector<backend::WindowId> windows;
  {
    std::lock_guard lock(state->registryLock);
    for (const auto& [id, entry] : state->windows) windows.push_back(id);
  }
  for (backend::WindowId window : windows) {
    if (auto status = showInWindow(state, window, menu); !status.ok()) return status;
  }
  return success();
}

Status MenuPlacements::popup(const std::shared_ptr<AppState>& state, backend::WindowId window,
                             const menu::MenuNode& menu) {
  return state->platform->popupMenu(window, view(state, menu));
}

void MenuPlacements::refresh(const std::shared_ptr<AppState>& state,
                             const menu::MenuNode& changed) {
  forgetClosedWindows(state);
  for (const auto& [window, menu] : bars_) {
    if (menu::reaches(*menu, changed)) {
      (void)state->platform->setWindowMenu(window, view(state, *menu));
    }
  }
}

void MenuPlacements::refreshLook(const std::shared_ptr<AppState>& state,
                                 const menu::MenuNode& changed) {
  forgetClosedWindows(state);
  backend::MenuEntry look = menu::entryLook(changed);
  for (const auto& [window, menu] : bars_) {
    if (menu::reaches(*menu, changed)) (void)state->platform->updateMenuEntry(window, look);
  }
}

void MenuPlacements::forgetClosedWindows(const std::shared_ptr<AppState>& state) {
  std::lock_guard lock(state->registryLock);
  std::erase_if(bars_, [&](const auto& bar) { return !state->windows.contains(bar.first); });
}

}  // namespace shell
