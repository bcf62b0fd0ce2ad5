// Menu kinds and the properties each kind has.
#include "shell/menu/menu_node.hpp"

#include <algorithm>
#include <array>

namespace shell::menu {

namespace {

// One bit per property; a kind's mask in kKinds ORs together the bits that kind has.
enum Property : std::uint8_t {
  kText = 1,
  kEnabled = 2,
  kAccelerator = 4,
  kChecked = 8,
  kIcon = 16,
  kItems = 32,
};

struct KindInfo {
  ItemKind kind;
  std::string_view name;
  std::string_view described;  // in an error text
  std::uint8_t properties;
};

// Indexed by the ItemKind value. For example, Menu has only entries, and Predefined has text and
// enabled state but no accelerator.
constexpr std::array<KindInfo, 6> kKinds = {{
    {ItemKind::Menu, "menu", "menu", kItems},
    {ItemKind::Submenu, "submenu", "submenu", kText | kEnabled | kItems},
    {ItemKind::Item, "item", "menu item", kText | kEnabled | kAccelerator},
    {ItemKind::Check, "check", "check item", kText | kEnabled | kAccelerator | kChecked},
    {ItemKind::Icon, "icon", "icon item", kText | kEnabled | kAccelerator | kIcon},
    {ItemKind::Predefined, "predefined", "predefined item", kText | kEnabled},
}};

// Compile-time check that entry i describes the kind whose value is i. Reordering either the enum
// or the table stops the build, so info() cannot return the wrong entry.
constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(inKindOrder(), "kKinds is indexed by ItemKind");

// Indexes without a bounds check, so `kind` must be one of the six kinds listed.
const KindInfo& info(ItemKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// The error names the kind, id and property, e.g. "the menu item `save` has no check mark".
Status requireProperty(const MenuNode& node, Property property, std::string_view propertyName) {
  if ((info(node.kind).properties & property) != 0) return success();
  return Error{"MenuError", "the " + std::string(info(node.kind).described) + " `" + node.id +
                                "` has no " + std::string(propertyName)};
}

}  // namespace

std::string_view kindName(ItemKind kind) { return info(kind).name; }

std::optional<ItemKind> kindFromName(std::string_view name) {
  auto it = std::ranges::find(kKinds, name, &KindInfo::name);
  if (it == kKinds.end()) return std::nullopt;
  return it->kind;
}

Result<std::string> text(const MenuNode& node) {
  // Every getter and setter checks the property first; a setter that fails leaves the node
  // unchanged.
  if (auto status = requireProperty(node, kText, "text"); !status.ok()) return status.error();
  return node.text;
}

Status setText(MenuNode& node, std::string text) {
  if (auto status = requireProperty(node, kText, "text"); !status.ok()) return status;
  node.text = std::move(text);
  return success();
}

Result<bool> isEnabled(const MenuNode& node) {
  if (auto status = requireProperty(node, kEnabled, "enabled state"); !status.ok())
    return status.error();
  return node.enabled;
}

Status setEnabled(MenuNode& node, bool enabled) {
  if (auto status = requireProperty(node, kEnabled, "enabled state"); !status.ok()) return status;
  node.enabled = enabled;
  return success();
}

// Passing nullopt clears the accelerator.
Status setAccelerator(MenuNode& node, std::optional<Accelerator> accelerator) {
  if (auto status = requireProperty(node, kAccelerator, "accelerator"); !status.ok()) return status;
  node.accelerator = accelerator;
  return success();
}

Result<bool> isChecked(const MenuNode& node) {
  if (auto status = requireProperty(node, kChecked, "check mark"); !status.ok())
    return status.error();
  return node.checked;
}

Status setChecked(MenuNode& node, bool checked) {
  if (auto status = requireProperty(node, kChecked, "check mark"); !status.ok()) return status;
  node.checked = checked;
  return success();
}

Status setIcon(MenuNode& node, std::shared_ptr<const Image> icon) {
  if (auto status = requireProperty(node, kIcon, "icon"); !status.ok()) return status;
  node.icon = std::move(icon);
  return success();
}

// Lets callers check that a node may hold entries before they insert any.
Status requireItems(const MenuNode& node) { return requireProperty(node, kItems, "entries"); }

// Frees the subtree with an explicit list instead of nested destructor calls. A child still held
// elsewhere (use_count > 1) keeps its entries.
MenuNode::~MenuNode() {
  std::vector<std::shared_ptr<MenuNode>> letGo;
  releaseItems(letGo);
  while (!letGo.empty()) {
    std::shared_ptr<MenuNode> node = std::move(letGo.back());
    letGo.pop_back();
    // The last holder: its entries join the list before it goes, so that
    // its own destructor has none to free.
    if (node.use_count() == 1) node->releaseItems(letGo);
  }
}

// Each child first drops this node from its holder counts, then its pointer moves into `into`. The
// clear removes the moved-from slots.
void MenuNode::releaseItems(std::vector<std::shared_ptr<MenuNode>>& into) {
  for (auto& item : items_) {
    item->unlinkHolder(*this);
    into.push_back(std::move(item));
  }
  items_.clear();
}

// holders_ counts how many times each holder lists this node, and the entry goes when the count
// reaches zero. `holder` must already be present, because the found iterator is used without a
// check.
void MenuNode::unlinkHolder(MenuNode& holder) {
  auto it = holders_.find(&holder);
  if (--it->second == 0) holders_.erase(it);
}

}  // namespace shell::menu
