// The "menu" plugin: menus, submenus and entries that a page builds and holds
// by resource id, shown as a window's menu bar or popped up at the pointer.
//
//   new {kind, options?} -> {rid, id, kind}
//     kind: "menu", "submenu", "item", "check", "icon" or "predefined";
//     options (each optional, only those of the kind):
//       id (text; made up when absent), text, enabled (true); an id or a
//         text has at most 256 bytes,
//       accelerator (text such as "CmdOrCtrl+S"), checked (false),
//       icon (an image id), item (predefined: "separator", "copy", ...),
//       items (menu, submenu: a list of entry ids)
//   append, prepend {rid, items: [rid...]}; insert {rid, items, position}
//   remove {rid, item}; remove_at {rid, position} -> {rid, id, kind}
//   items {rid} -> [{rid, id, kind}...]; get {rid, id} -> {rid, id, kind} or null
//   popup {rid}: at the pointer, over the calling window
//   create_default {} -> {rid, id, kind} of a new menu: File, Edit, Window
//   set_as_window_menu {rid}: the calling window's menu bar
//   set_as_app_menu {rid}: the menu bar of every open window
//   text, is_enabled, is_checked {rid}
//   set_text {rid, text}; set_enabled {rid, enabled}; set_checked {rid, checked}
//   set_accelerator {rid, accelerator: text or null}; set_icon {rid, icon: image id or null}
//   set_as_windows_menu_for_nsapp, set_as_help_menu_for_nsapp {rid}: for a
//     submenu; nothing to do on this platform
//
// Choosing an entry emits the event "tolvark://menu" with the entry's id.
// Menus nest at most 16 levels of entries deep. Menus and items count while
// anything holds them (an id, another menu, a bar), and so does each place
// of an entry in a menu: at most 100,000 in all.

#include <array>

#include "shell/app/app.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/menu/default_menu.hpp"
#include "shell/menu/menu_structure.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_answer.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/image_resource.hpp"
#include "shell/plugins/menu_placements.hpp"
#include "shell/plugins/menu_resource.hpp"

namespace shell {

namespace {

using menu::ItemKind;
using menu::MenuNode;
using NodePtr = std::shared_ptr<MenuNode>;

constexpr std::size_t kMaxTextBytes = 256;

struct Menus {
  MenuPlacements placements;
  std::shared_ptr<HeldBudget> held = std::make_shared<HeldBudget>(
      kMaxMenuNodesAndEntries,
      "menus, menu items and their places in menus would come to more than " +
          std::to_string(kMaxMenuNodesAndEntries) +
          "; close some, and take them out of the menus that hold them, first");
  std::uint64_t nextId = 1;

  // A node of the kind, under the id or a made-up one, counted against `held`.
  Result<NodePtr> newNode(ItemKind kind, std::optional<std::string> id = std::nullopt) {
    auto charge = held->take(1);
    if (!charge.ok()) return charge.error();
    auto node = std::make_shared<MenuNode>();
    node->kind = kind;
    node->id = id ? std::move(*id) : "menu-item-" + std::to_string(nextId++);
    node->charge = std::move(charge).value();
    return node;
  }
};

ResourceTable& resources(Invocation& call) { return call.app.resources(); }

Result<NodePtr> target(Invocation& call) { return nodeArgument(resources(call), call.args, "rid"); }

using NodeCommand = CommandResult (*)(Menus& menus, Invocation& call, const NodePtr& node);

// Runs a command on the node that `rid` names, read before its other arguments.
template <NodeCommand Run>
CommandResult onNode(Menus& menus, Invocation& call) {
  auto node = target(call);
  if (!node.ok()) return node.error();
  return Run(menus, call, node.value());
}

// A failed model change is the call's error; a done one is shown: a change
// of the node's entries by building the bars that hold it again, a change of
// its look in place.
CommandResult changed(Menus& menus, Invocation& call, const MenuNode& node, const Status& status) {
  if (!status.ok()) return commandError(status.error().detail);
  menus.placements.refresh(call.app, node);
  return nlohmann::json();
}

CommandResult restyled(Menus& menus, Invocation& call, const MenuNode& node, const Status& status) {
  if (!status.ok()) return commandError(status.error().detail);
  menus.placements.refreshLook(call.app, node);
  return nlohmann::json();
}

// An id or a text: short, as a menu shows it.
Status checkShortText(const std::string& text, std::string_view key) {
  if (text.size() > kMaxTextBytes) {
    return argumentError("invalid argument `" + std::string(key) + "`: at most " +
                         std::to_string(kMaxTextBytes) + " bytes");
  }
  return success();
}

Result<std::optional<std::string>> textArgument(const nlohmann::json& args, std::string_view key) {
  auto text = optionalArgument<std::string>(args, key);
  if (text.ok() && text.value()) {
    if (auto status = checkShortText(*text.value(), key); !status.ok()) return status.error();
  }
  return text;
}

// The options each kind takes in `new`.
struct KindOptions {
  ItemKind kind;
  std::initializer_list<std::string_view> names;
};

const std::array<KindOptions, 6> kOptions = {{
    {ItemKind::Menu, {"id", "items"}},
    {ItemKind::Submenu, {"id", "text", "enabled", "items"}},
    {ItemKind::Item, {"id", "text", "enabled", "accelerator"}},
    {ItemKind::Check, {"id", "text", "enabled", "accelerator", "checked"}},
    {ItemKind::Icon, {"id", "text", "enabled", "accelerator", "icon"}},
    {ItemKind::Predefined, {"id", "item", "text", "enabled"}},
}};

Status checkOptionNames(ItemKind kind, const nlohmann::json& options) {
  const auto& allowed = std::ranges::find(kOptions, kind, &KindOptions::kind)->names;
  for (const auto& [name, value] : options.items()) {
    if (std::ranges::find(allowed, name) == allowed.end()) {
      return argumentError("the option `" + name + "` does not apply to the kind " +
                           std::string(menu::kindName(kind)));
    }
  }
  return success();
}

Result<std::optional<menu::Accelerator>> acceleratorArgument(const nlohmann::json& args,
                                                             std::string_view key) {
  auto text = optionalArgument<std::string>(args, key);
  if (!text.ok()) return text.error();
  if (!text.value()) return std::optional<menu::Accelerator>();
  auto parsed = menu::parseAccelerator(*text.value());
  if (!parsed.ok()) return parsed.error();
  return std::optional<menu::Accelerator>(parsed.value());
}

Result<const menu::PredefinedItem*> predefinedArgument(const nlohmann::json& options) {
  auto name = argument<std::string>(options, "item");
  if (!name.ok()) return name.error();
  if (const auto* item = menu::findPredefined(name.value())) return item;
  std::string known;
  for (const auto& item : menu::predefinedItems()) {
    known += (known.empty() ? "" : ", ") + std::string(item.name);
  }
  return argumentError("unknown predefined item `" + name.value() + "`: use one of " + known);
}

// Gives a node that `new` has just made what its options say, reading them
// in turn; the first bad one is the error.
Status applyOptions(Invocation& call, MenuNode& node, const nlohmann::json& options) {
  if (node.kind == ItemKind::Predefined) {
    auto predefined = predefinedArgument(options);
    if (!predefined.ok()) return predefined.error();
    node.predefined = predefined.value();
    node.text = node.predefined->text;
  }
  auto text = textArgument(options, "text");
  if (!text.ok()) return text.error();
  if (text.value()) node.text = std::move(*text.value());
  auto enabled = optionalArgument<bool>(options, "enabled");
  if (!enabled.ok()) return enabled.error();
  node.enabled = enabled.value().value_or(true);
  auto checked = optionalArgument<bool>(options, "checked");
  if (!checked.ok()) return checked.error();
  node.checked = checked.value().value_or(false);
  auto accelerator = acceleratorArgument(options, "accelerator");
  if (!accelerator.ok()) return accelerator.error();
  node.accelerator = accelerator.value();
  if (options.contains("icon") && !options["icon"].is_null()) {
    auto icon = imageArgument(resources(call), options, "icon");
    if (!icon.ok()) return icon.error();
    node.icon = std::move(icon).value();
  }
  if (options.contains("items") && !options["items"].is_null()) {
    auto items = nodeListArgument(resources(call), options, "items");
    if (!items.ok()) return items.error();
    return menu::insertItems(node, 0, std::move(items).value());
  }
  return success();
}

CommandResult create(Menus& menus, Invocation& call) {
  auto kindName = argument<std::string>(call.args, "kind");
  if (!kindName.ok()) return kindName.error();
  auto kind = menu::kindFromName(kindName.value());
  if (!kind) {
    return argumentError("unknown menu kind `" + kindName.value() +
                         "`: use menu, submenu, item, check, icon or predefined");
  }
  nlohmann::json options = call.args.value("options", nlohmann::json::object());
  if (options.is_null()) options = nlohmann::json::object();
  if (!options.is_object()) return argumentError("invalid argument `options`: expected an object");
  if (auto status = checkOptionNames(*kind, options); !status.ok()) return status.error();
  auto id = textArgument(options, "id");
  if (!id.ok()) return id.error();

  // The node is made, counted and, without an id, numbered before the
  // options after `id` are read into it.
  auto made = menus.newNode(*kind, std::move(id).value());
  if (!made.ok()) return commandError(made.error().detail);
  NodePtr node = std::move(made).value();
  if (auto status = applyOptions(call, *node, options); !status.ok()) return status.error();
  return describe(resources(call), call.page, node);
}

// Puts the entries that `items` names at `position` of the node, or at its end.
CommandResult insertAt(Menus& menus, Invocation& call, const NodePtr& node,
                       std::optional<std::size_t> position) {
  auto items = nodeListArgument(resources(call), call.args, "items");
  if (!items.ok()) return items.error();
  auto status =
      menu::insertItems(*node, position.value_or(node->items().size()), std::move(items).value());
  return changed(menus, call, *node, status);
}

CommandResult append(Menus& menus, Invocation& call, const NodePtr& node) {
  return insertAt(menus, call, node, std::nullopt);
}

CommandResult prepend(Menus& menus, Invocation& call, const NodePtr& node) {
  return insertAt(menus, call, node, 0);
}

// Reads `position` before `rid`.
CommandResult insert(Menus& menus, Invocation& call) {
  auto position = argument<std::uint32_t>(call.args, "position");
  if (!position.ok()) return position.error();
  auto node = target(call);
  if (!node.ok()) return node.error();
  return insertAt(menus, call, node.value(), position.value());
}

CommandResult remove(Menus& menus, Invocation& call, const NodePtr& node) {
  auto item = nodeArgument(resources(call), call.args, "item");
  if (!item.ok()) return item.error();
  return changed(menus, call, *node, menu::removeItem(*node, *item.value()));
}

CommandResult removeAt(Menus& menus, Invocation& call, const NodePtr& node) {
  auto position = argument<std::uint32_t>(call.args, "position");
  if (!position.ok()) return position.error();
  auto removed = menu::removeItemAt(*node, position.value());
  if (!removed.ok()) return commandError(removed.error().detail);
  menus.placements.refresh(call.app, *node);
  return describe(resources(call), call.page, removed.value());
}

CommandResult items(Menus&, Invocation& call, const NodePtr& node) {
  if (auto status = menu::requireItems(*node); !status.ok()) {
    return commandError(status.error().detail);
  }
  nlohmann::json out = nlohmann::json::array();
  for (const auto& item : node->items()) {
    auto described = describe(resources(call), call.page, item);
    if (!described.ok()) return described.error();
    out.push_back(std::move(described).value());
  }
  return out;
}

CommandResult get(Menus&, Invocation& call, const NodePtr& node) {
  auto id = argument<std::string>(call.args, "id");
  if (!id.ok()) return id.error();
  if (auto status = menu::requireItems(*node); !status.ok()) {
    return commandError(status.error().detail);
  }
  auto found = menu::findItem(*node, id.value());
  return found ? describe(resources(call), call.page, found) : nlohmann::json();
}

CommandResult popup(Menus& menus, Invocation& call, const NodePtr& node) {
  if (auto status = menu::requireItems(*node); !status.ok()) {
    return commandError(status.error().detail);
  }
  auto status = menus.placements.popup(call.app, call.window, *node);
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

CommandResult createDefault(Menus& menus, Invocation& call) {
  auto made = menu::defaultMenu([&](ItemKind kind) { return menus.newNode(kind); });
  if (!made.ok()) return commandError(made.error().detail);
  return describe(resources(call), call.page, made.value());
}

// A menu bar shows a menu, not a submenu or an entry.
Status checkBar(const MenuNode& node) {
  if (node.kind != ItemKind::Menu) {
    return argumentError("`" + node.id + "` is of the kind " +
                         std::string(menu::kindName(node.kind)) +
                         "; only a menu can be a menu bar");
  }
  return success();
}

CommandResult setAsWindowMenu(Menus& menus, Invocation& call, const NodePtr& node) {
  if (auto status = checkBar(*node); !status.ok()) return status.error();
  auto status = menus.placements.showInWindow(call.app, call.window, node);
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

CommandResult setAsAppMenu(Menus& menus, Invocation& call, const NodePtr& node) {
  if (auto status = checkBar(*node); !status.ok()) return status.error();
  auto status = menus.placements.showInEveryWindow(call.app, node);
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

// Menus of the application menu bar of another system; accepted for a submenu.
CommandResult forOtherSystems(Menus&, Invocation&, const NodePtr& node) {
  if (node->kind != ItemKind::Submenu) {
    return argumentError("`" + node->id + "` is of the kind " +
                         std::string(menu::kindName(node->kind)) + ", not a submenu");
  }
  return nlohmann::json();
}

CommandResult text(Menus&, Invocation&, const NodePtr& node) { return answer(menu::text(*node)); }

CommandResult setText(Menus& menus, Invocation& call, const NodePtr& node) {
  auto text = argument<std::string>(call.args, "text");
  if (!text.ok()) return text.error();
  if (auto status = checkShortText(text.value(), "text"); !status.ok()) return status.error();
  return restyled(menus, call, *node, menu::setText(*node, std::move(text).value()));
}

CommandResult isEnabled(Menus&, Invocation&, const NodePtr& node) {
  return answer(menu::isEnabled(*node));
}

CommandResult setEnabled(Menus& menus, Invocation& call, const NodePtr& node) {
  auto enabled = argument<bool>(call.args, "enabled");
  if (!enabled.ok()) return enabled.error();
  return restyled(menus, call, *node, menu::setEnabled(*node, enabled.value()));
}

CommandResult isChecked(Menus&, Invocation&, const NodePtr& node) {
  return answer(menu::isChecked(*node));
}

CommandResult setChecked(Menus& menus, Invocation& call, const NodePtr& node) {
  auto checked = argument<bool>(call.args, "checked");
  if (!checked.ok()) return checked.error();
  return restyled(menus, call, *node, menu::setChecked(*node, checked.value()));
}

CommandResult setAccelerator(Menus& menus, Invocation& call, const NodePtr& node) {
  auto accelerator = acceleratorArgument(call.args, "accelerator");
  if (!accelerator.ok()) return accelerator.error();
  return restyled(menus, call, *node, menu::setAccelerator(*node, accelerator.value()));
}

CommandResult setIcon(Menus& menus, Invocation& call, const NodePtr& node) {
  std::shared_ptr<const Image> icon;
  if (call.args.contains("icon") && !call.args["icon"].is_null()) {
    auto opened = imageArgument(resources(call), call.args, "icon");
    if (!opened.ok()) return opened.error();
    icon = std::move(opened).value();
  }
  return restyled(menus, call, *node, menu::setIcon(*node, std::move(icon)));
}

const std::array<Command<Menus>, 22> kCommands = {{
    {"append", onNode<append>},
    {"create_default", createDefault},
    {"get", onNode<get>},
    {"insert", insert},
    {"is_checked", onNode<isChecked>},
    {"is_enabled", onNode<isEnabled>},
    {"items", onNode<items>},
    {"new", create},
    {"popup", onNode<popup>},
    {"prepend", onNode<prepend>},
    {"remove", onNode<remove>},
    {"remove_at", onNode<removeAt>},
    {"set_accelerator", onNode<setAccelerator>},
    {"set_as_app_menu", onNode<setAsAppMenu>},
    {"set_as_help_menu_for_nsapp", onNode<forOtherSystems>},
    {"set_as_window_menu", onNode<setAsWindowMenu>},
    {"set_as_windows_menu_for_nsapp", onNode<forOtherSystems>},
    {"set_checked", onNode<setChecked>},
    {"set_enabled", onNode<setEnabled>},
    {"set_icon", onNode<setIcon>},
    {"set_text", onNode<setText>},
    {"text", onNode<text>},
}};

}  // namespace

std::unique_ptr<Plugin> makeMenuPlugin() {
  return std::make_unique<TablePlugin<Menus>>("menu", kCommands);
}

}  // namespace shell
