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

NodePtr target(Invocation& call) { return nodeArgument(resources(call), call.args, "rid"); }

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
std::string shortText(std::string text, std::string_view key) {
  if (text.size() > kMaxTextBytes) {
    throw ArgumentError("invalid argument `" + std::string(key) + "`: at most " +
                        std::to_string(kMaxTextBytes) + " bytes");
  }
  return text;
}

std::optional<std::string> textArgument(const nlohmann::json& args, std::string_view key) {
  auto text = optionalArgument<std::string>(args, key);
  if (text) return shortText(std::move(*text), key);
  return std::nullopt;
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

void checkOptionNames(ItemKind kind, const nlohmann::json& options) {
  const auto& allowed = std::ranges::find(kOptions, kind, &KindOptions::kind)->names;
  for (const auto& [name, value] : options.items()) {
    if (std::ranges::find(allowed, name) == allowed.end()) {
      throw ArgumentError("the option `" + name + "` does not apply to the kind " +
                          std::string(menu::kindName(kind)));
    }
  }
}

std::optional<menu::Accelerator> acceleratorArgument(const nlohmann::json& args,
                                                     std::string_view key) {
  auto text = optionalArgument<std::string>(args, key);
  if (!text) return std::nullopt;
  auto parsed = menu::parseAccelerator(*text);
  if (!parsed.ok()) throw ArgumentError(parsed.error().detail);
  return parsed.value();
}

const menu::PredefinedItem& predefinedArgument(const nlohmann::json& options) {
  auto name = argument<std::string>(options, "item");
  if (const auto* item = menu::findPredefined(name)) return *item;
  std::string known;
  for (const auto& item : menu::predefinedItems()) {
    known += (known.empty() ? "" : ", ") + std::string(item.name);
  }
  throw ArgumentError("unknown predefined item `" + name + "`: use one of " + known);
}

CommandResult create(Menus& menus, Invocation& call) {
  auto kindName = argument<std::string>(call.args, "kind");
  auto kind = menu::kindFromName(kindName);
  if (!kind) {
    throw ArgumentError("unknown menu kind `" + kindName +
                        "`: use menu, submenu, item, check, icon or predefined");
  }
  nlohmann::json options = call.args.value("options", nlohmann::json::object());
  if (options.is_null()) options = nlohmann::json::object();
  if (!options.is_object()) throw ArgumentError("invalid argument `options`: expected an object");
  checkOptionNames(*kind, options);

  auto made = menus.newNode(*kind, textArgument(options, "id"));
  if (!made.ok()) return commandError(made.error().detail);
  NodePtr node = std::move(made).value();
  if (*kind == ItemKind::Predefined) {
    node->predefined = &predefinedArgument(options);
    node->text = node->predefined->text;
  }
  if (auto text = textArgument(options, "text")) node->text = std::move(*text);
  node->enabled = optionalArgument<bool>(options, "enabled").value_or(true);
  node->checked = optionalArgument<bool>(options, "checked").value_or(false);
  node->accelerator = acceleratorArgument(options, "accelerator");
  if (options.contains("icon") && !options["icon"].is_null()) {
    node->icon = imageArgument(resources(call), options, "icon");
  }
  if (options.contains("items") && !options["items"].is_null()) {
    auto status = menu::insertItems(*node, 0, nodeListArgument(resources(call), options, "items"));
    if (!status.ok()) return commandError(status.error().detail);
  }
  return describe(resources(call), call.window, node);
}

CommandResult insertAt(Menus& menus, Invocation& call, std::optional<std::size_t> position) {
  auto node = target(call);
  auto items = nodeListArgument(resources(call), call.args, "items");
  auto status = menu::insertItems(*node, position.value_or(node->items().size()), std::move(items));
  return changed(menus, call, *node, status);
}

CommandResult append(Menus& menus, Invocation& call) { return insertAt(menus, call, std::nullopt); }

CommandResult prepend(Menus& menus, Invocation& call) { return insertAt(menus, call, 0); }

CommandResult insert(Menus& menus, Invocation& call) {
  return insertAt(menus, call, argument<std::uint32_t>(call.args, "position"));
}

CommandResult remove(Menus& menus, Invocation& call) {
  auto node = target(call);
  auto item = nodeArgument(resources(call), call.args, "item");
  return changed(menus, call, *node, menu::removeItem(*node, *item));
}

CommandResult removeAt(Menus& menus, Invocation& call) {
  auto node = target(call);
  auto removed = menu::removeItemAt(*node, argument<std::uint32_t>(call.args, "position"));
  if (!removed.ok()) return commandError(removed.error().detail);
  menus.placements.refresh(call.app, *node);
  return describe(resources(call), call.window, removed.value());
}

CommandResult items(Menus&, Invocation& call) {
  auto node = target(call);
  if (auto status = menu::requireItems(*node); !status.ok()) {
    return commandError(status.error().detail);
  }
  nlohmann::json out = nlohmann::json::array();
  for (const auto& item : node->items()) {
    out.push_back(describe(resources(call), call.window, item));
  }
  return out;
}

CommandResult get(Menus&, Invocation& call) {
  auto node = target(call);
  auto id = argument<std::string>(call.args, "id");
  if (auto status = menu::requireItems(*node); !status.ok()) {
    return commandError(status.error().detail);
  }
  auto found = menu::findItem(*node, id);
  return found ? describe(resources(call), call.window, found) : nlohmann::json();
}

CommandResult popup(Menus& menus, Invocation& call) {
  auto node = target(call);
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
  return describe(resources(call), call.window, made.value());
}

// A menu bar shows a menu, not a submenu or an entry.
NodePtr barArgument(Invocation& call) {
  auto node = target(call);
  if (node->kind != ItemKind::Menu) {
    throw ArgumentError("`" + node->id + "` is of the kind " +
                        std::string(menu::kindName(node->kind)) +
                        "; only a menu can be a menu bar");
  }
  return node;
}

CommandResult setAsWindowMenu(Menus& menus, Invocation& call) {
  auto status = menus.placements.showInWindow(call.app, call.window, barArgument(call));
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

CommandResult setAsAppMenu(Menus& menus, Invocation& call) {
  auto status = menus.placements.showInEveryWindow(call.app, barArgument(call));
  if (!status.ok()) return commandError(status.error().detail);
  return nlohmann::json();
}

// Menus of the application menu bar of another system; accepted for a submenu.
CommandResult forOtherSystems(Menus&, Invocation& call) {
  auto node = target(call);
  if (node->kind != ItemKind::Submenu) {
    throw ArgumentError("`" + node->id + "` is of the kind " +
                        std::string(menu::kindName(node->kind)) + ", not a submenu");
  }
  return nlohmann::json();
}

CommandResult text(Menus&, Invocation& call) { return answer(menu::text(*target(call))); }

CommandResult setText(Menus& menus, Invocation& call) {
  auto node = target(call);
  auto text = shortText(argument<std::string>(call.args, "text"), "text");
  return restyled(menus, call, *node, menu::setText(*node, std::move(text)));
}

CommandResult isEnabled(Menus&, Invocation& call) { return answer(menu::isEnabled(*target(call))); }

CommandResult setEnabled(Menus& menus, Invocation& call) {
  auto node = target(call);
  return restyled(menus, call, *node,
                  menu::setEnabled(*node, argument<bool>(call.args, "enabled")));
}

CommandResult isChecked(Menus&, Invocation& call) { return answer(menu::isChecked(*target(call))); }

CommandResult setChecked(Menus& menus, Invocation& call) {
  auto node = target(call);
  return restyled(menus, call, *node,
                  menu::setChecked(*node, argument<bool>(call.args, "checked")));
}

CommandResult setAccelerator(Menus& menus, Invocation& call) {
  auto node = target(call);
  return restyled(menus, call, *node,
                  menu::setAccelerator(*node, acceleratorArgument(call.args, "accelerator")));
}

CommandResult setIcon(Menus& menus, Invocation& call) {
  auto node = target(call);
  std::shared_ptr<const Image> icon;
  if (call.args.contains("icon") && !call.args["icon"].is_null()) {
    icon = imageArgument(resources(call), call.args, "icon");
  }
  return restyled(menus, call, *node, menu::setIcon(*node, std::move(icon)));
}

const std::array<Command<Menus>, 22> kCommands = {{
    {"append", append},
    {"create_default", createDefault},
    {"get", get},
    {"insert", insert},
    {"is_checked", isChecked},
    {"is_enabled", isEnabled},
    {"items", items},
    {"new", create},
    {"popup", popup},
    {"prepend", prepend},
    {"remove", remove},
    {"remove_at", removeAt},
    {"set_accelerator", setAccelerator},
    {"set_as_app_menu", setAsAppMenu},
    {"set_as_help_menu_for_nsapp", forOtherSystems},
    {"set_as_window_menu", setAsWindowMenu},
    {"set_as_windows_menu_for_nsapp", forOtherSystems},
    {"set_checked", setChecked},
    {"set_enabled", setEnabled},
    {"set_icon", setIcon},
    {"set_text", setText},
    {"text", text},
}};

}  // namespace

std::unique_ptr<Plugin> makeMenuPlugin() {
  return std::make_unique<TablePlugin<Menus>>("menu", kCommands);
}

}  // namespace shell
