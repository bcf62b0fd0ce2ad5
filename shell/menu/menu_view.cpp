// Building the snapshot of a menu that a platform shows.
#include "shell/menu/menu_view.hpp"

namespace shell::menu {

namespace {

using Entry = backend::MenuEntry;

// One builder serves a whole view, so its budget is shared by every list in the tree, a submenu
// shown under two entries counting in both places.
class ViewBuilder {
 public:
  explicit ViewBuilder(const ChoiceFactory& choice) : choice_(choice) {}

  std::vector<Entry> entries(const MenuNode& menu) {
    std::vector<Entry> out;
    for (const auto& item : menu.items()) {
      // Once kMaxShownEntries entries are spent, this list and every later one stop; a submenu
      // entry is counted before its own entries.
      if (budget_ == 0) break;
      --budget_;
      out.push_back(entry(item));
    }
    return out;
  }

 private:
  Entry entry(const std::shared_ptr<MenuNode>& node) {
    Entry out = entryLook(*node);
    if (out.kind == Entry::Kind::Submenu) {
      // The recursion goes no deeper than the model's nesting, which kMaxMenuDepth bounds.
      out.children = entries(*node);
    } else if (out.kind == Entry::Kind::Item || out.kind == Entry::Kind::Check) {
      out.chosen = choice_(node);
    }
    return out;
  }

  const ChoiceFactory& choice_;
  std::size_t budget_ = kMaxShownEntries;
};

}  // namespace

backend::MenuView menuView(const MenuNode& menu, const ChoiceFactory& choice) {
  return {ViewBuilder(choice).entries(menu)};
}

backend::MenuEntry entryLook(const MenuNode& node) {
  Entry out;
  out.source = &node;
  out.text = node.text;
  out.enabled = node.enabled;
  switch (node.kind) {
    case ItemKind::Menu:  // never an entry
    case ItemKind::Submenu:
      out.kind = Entry::Kind::Submenu;
      return out;
    case ItemKind::Check:
      out.kind = Entry::Kind::Check;
      out.checked = node.checked;
      break;
    // Icon keeps the default Item kind, so its entry gets a choice and an accelerator like a plain
    // item.
    case ItemKind::Icon:
      out.icon = node.icon;
      break;
    case ItemKind::Predefined:
      // With no standard action the entry is a separator; separators and standard entries return
      // before the accelerator is copied.
      if (!node.predefined->action) {
        out.kind = Entry::Kind::Separator;
      } else {
        out.kind = Entry::Kind::Standard;
        out.action = *node.predefined->action;
      }
      return out;
    case ItemKind::Item:
      break;
  }
  out.accelerator = node.accelerator;
  return out;
}

}  // namespace shell::menu
