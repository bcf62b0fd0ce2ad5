#include "shell/menu/menu_view.hpp"

namespace shell::menu {

namespace {

using Entry = backend::MenuEntry;

class ViewBuilder {
 public:
  explicit ViewBuilder(const ChoiceFactory& choice) : choice_(choice) {}

  std::vector<Entry> entries(const MenuNode& menu, std::size_t depth = 0) {
    std::vector<Entry> out;
    if (depth >= kMaxShownDepth) return out;
    for (const auto& item : menu.items) {
      if (budget_ == 0) break;
      --budget_;
      out.push_back(entry(item, depth));
    }
    return out;
  }

 private:
  Entry entry(const std::shared_ptr<MenuNode>& node, std::size_t depth) {
    Entry out;
    out.text = node->text;
    out.enabled = node->enabled;
    switch (node->kind) {
      case ItemKind::Menu:  // never an entry
      case ItemKind::Submenu:
        out.kind = Entry::Kind::Submenu;
        out.children = entries(*node, depth + 1);
        return out;
      case ItemKind::Check:
        out.kind = Entry::Kind::Check;
        out.checked = node->checked;
        break;
      case ItemKind::Icon:
        out.icon = node->icon;
        break;
      case ItemKind::Predefined:
        if (!node->predefined->action) {
          out.kind = Entry::Kind::Separator;
        } else {
          out.kind = Entry::Kind::Standard;
          out.action = *node->predefined->action;
        }
        return out;
      case ItemKind::Item:
        break;
    }
    out.accelerator = node->accelerator;
    out.chosen = choice_(node);
    return out;
  }

  const ChoiceFactory& choice_;
  std::size_t budget_ = kMaxShownEntries;
};

}  // namespace

backend::MenuView menuView(const MenuNode& menu, const ChoiceFactory& choice) {
  return {ViewBuilder(choice).entries(menu)};
}

}  // namespace shell::menu
