/*
 * Exercises the menu plugin through the shared plugin fixture. Each test sends commands such as
 * new, append, items or set_text with JSON arguments, then checks the JSON reply or its error
 * text. Nodes are made first and are referred to afterwards by the resource id the plugin hands
 * back, so most tests build a tree from the bottom up: items, then submenus, then a menu. Once a
 * menu is set on a window or popped up, the fixture's record holds the entries shown, the counts
 * of bar builds and in-place updates, and the scripts sent to windows. Tests read these back, or
 * trigger a choice by calling an entry's chosen callback.
 */
#include "shell/menu/menu_structure.hpp"
#include "tests/support/plugin_fixture.hpp"

namespace {

using nlohmann::json;
using test_support::errorOf;
using Entry = shell::backend::MenuEntry;

// Thin helpers over the fixture's call. Every menu command targets window 1 unless a test names
// another window.
class MenuPlugin : public test_support::PluginFixture {
 protected:
  // The window is passed straight through to call. The tests use 1 for the window they act on and
  // 9 for one that has no window.
  json menu(const std::string& command, json args, shell::backend::WindowId window = 1) {
    return call("menu", command, std::move(args), window);
  }
  // A new node's resource id.
  json made(const std::string& kind, json options = json::object()) {
    // When the reply has no rid, for example because new failed, the test fails without stopping.
    // operator[] on the non-const copy then yields null rather than throwing.
    json made = menu("new", {{"kind", kind}, {"options", options}});
    EXPECT_TRUE(made.contains("rid")) << made;
    return made["rid"];
  }
  std::vector<std::string> itemIds(const json& rid) {
    std::vector<std::string> out;
    // Keeps only each entry's id, in order. Duplicates stay, since the same node can sit in a menu
    // more than once.
    for (const auto& item : menu("items", {{"rid", rid}})) out.push_back(item["id"]);
    return out;
  }
  std::vector<std::string> barTexts(shell::backend::WindowId window = 1) {
    std::vector<std::string> out;
    // Reads what the plugin last handed to the window, not the model. at() throws if no menu was
    // ever set on that window.
    for (const auto& entry : record.windowMenus.at(window).entries) out.push_back(entry.text);
    return out;
  }
};

// new replies with rid, id and kind. Without an id option the plugin makes up one that is
// non-empty and differs from node to node.
TEST_F(MenuPlugin, NewDescribesTheNodeAndMakesUpAnIdWhenNoneIsGiven) {
  json item = menu("new", {{"kind", "item"}, {"options", {{"id", "save"}, {"text", "Save"}}}});
  EXPECT_EQ(item["id"], "save");
  EXPECT_EQ(item["kind"], "item");
  json anonymous = menu("new", {{"kind", "check"}});
  EXPECT_EQ(anonymous["kind"], "check");
  EXPECT_FALSE(anonymous["id"].get<std::string>().empty());
  EXPECT_NE(anonymous["rid"], item["rid"]);
  EXPECT_NE(menu("new", {{"kind", "check"}})["id"], anonymous["id"]);
}

// Each case pairs new's arguments with the exact error text. Options must fit the kind: checked
// suits only check items, and text does not suit a menu.
TEST_F(MenuPlugin, NewRefusesWhatTheKindDoesNotTake) {
  // A real image is made so that the icon-with-items case fails on items, not on an unknown icon.
  json image = call("image", "new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}});
  struct Case {
    json args;
    std::string error;
  };
  // 257 bytes is one over the 256-byte limit on id and text; the properties test shows that 256
  // passes.
  for (const Case& c : std::vector<Case>{
           {{{"kind", "button"}},
            "unknown menu kind `button`: use menu, submenu, item, check, icon or predefined"},
           {{{"kind", "item"}, {"options", {{"checked", true}}}},
            "the option `checked` does not apply to the kind item"},
           {{{"kind", "menu"}, {"options", {{"text", "File"}}}},
            "the option `text` does not apply to the kind menu"},
           {{{"kind", "item"}, {"options", {{"accelerator", "Ctrl+Hyper"}}}},
            "unknown key `Hyper`"},
           {{{"kind", "item"}, {"options", {{"text", 5}}}},
            "invalid argument `text`: expected a string"},
           {{{"kind", "item"}, {"options", "Save"}},
            "invalid argument `options`: expected an object"},
           {{{"kind", "predefined"}}, "missing argument `item`"},
           {{{"kind", "predefined"}, {"options", {{"item", "about"}}}},
            "unknown predefined item `about`: use one of separator, copy, cut, paste, select_all, "
            "undo, redo, minimize, maximize, fullscreen, close_window, quit"},
           {{{"kind", "icon"}, {"options", {{"icon", 999999}}}},
            "no open image has the resource id 999999"},
           {{{"kind", "menu"}, {"options", {{"items", {999999}}}}},
            "no open menu or menu item has the resource id 999999"},
           {{{"kind", "icon"}, {"options", {{"icon", image}, {"items", json::array()}}}},
            "the option `items` does not apply to the kind icon"},
           {{{"kind", "item"}, {"options", {{"id", std::string(257, 'i')}}}},
            "invalid argument `id`: at most 256 bytes"},
           {{{"kind", "submenu"}, {"options", {{"text", std::string(257, 't')}}}},
            "invalid argument `text`: at most 256 bytes"},
       }) {
    // errorOf takes the error text out of a failed reply. The dumped args label the case that
    // failed.
    EXPECT_EQ(errorOf(menu("new", c.args)), c.error) << c.args.dump();
  }
}

TEST_F(MenuPlugin, BuildsAndReadsBackEntries) {
  json a = made("item", {{"id", "a"}});
  json b = made("item", {{"id", "b"}});
  json c = made("check", {{"id", "c"}});
  json sub = made("submenu", {{"id", "sub"}, {"items", {a}}});
  json root = made("menu", {{"id", "root"}, {"items", {a, b}}});
  // A successful edit returns null JSON.
  EXPECT_EQ(menu("append", {{"rid", root}, {"items", {sub}}}), json());
  EXPECT_EQ(menu("prepend", {{"rid", root}, {"items", {c}}}), json());
  EXPECT_EQ(menu("insert", {{"rid", root}, {"items", {b}}, {"position", 2}}), json());
  // Traced: root starts as [a, b]; append sub gives [a, b, sub]; prepend c gives [c, a, b, sub];
  // insert b at 2 gives [c, a, b, b, sub].
  EXPECT_EQ(itemIds(root), (std::vector<std::string>{"c", "a", "b", "b", "sub"}));

  json items = menu("items", {{"rid", root}});
  // An entry reads back as exactly rid, id and kind, and its rid is the one new handed out.
  EXPECT_EQ(items[0], json({{"rid", c}, {"id", "c"}, {"kind", "check"}}));
  EXPECT_EQ(items[4]["kind"], "submenu");
  // get finds a direct entry by id and returns null JSON when no entry has that id.
  EXPECT_EQ(menu("get", {{"rid", root}, {"id", "sub"}}), items[4]);
  EXPECT_EQ(menu("get", {{"rid", root}, {"id", "nothing"}}), json());

  // remove_at 2 takes the first b and returns it, leaving [c, a, b, sub]. Removing a then leaves
  // [c, b, sub].
  json removed = menu("remove_at", {{"rid", root}, {"position", 2}});
  EXPECT_EQ(removed, json({{"rid", b}, {"id", "b"}, {"kind", "item"}}));
  EXPECT_EQ(menu("remove", {{"rid", root}, {"item", a}}), json());
  EXPECT_EQ(itemIds(root), (std::vector<std::string>{"c", "b", "sub"}));

  // Positions count from 0. With 3 entries, remove_at accepts up to 2, while insert accepts 3 (the
  // end) but not 4.
  EXPECT_EQ(errorOf(menu("remove_at", {{"rid", root}, {"position", 3}})),
            "`root` has no entry at position 3; it has 3");
  EXPECT_EQ(errorOf(menu("remove", {{"rid", root}, {"item", a}})), "`a` is not an entry of `root`");
  EXPECT_EQ(errorOf(menu("insert", {{"rid", root}, {"items", {a}}, {"position", 4}})),
            "position 4 is past the end of `root`, which has 3 entries");
  // A menu can only be the top of a tree; nesting goes through submenus.
  EXPECT_EQ(errorOf(menu("append", {{"rid", sub}, {"items", {root}}})),
            "the menu `root` cannot be an entry of another menu; use a submenu");
  // Plain items hold no entries, so append and items on them fail with the same text.
  EXPECT_EQ(errorOf(menu("append", {{"rid", a}, {"items", {b}}})),
            "the menu item `a` has no entries");
  EXPECT_EQ(errorOf(menu("items", {{"rid", a}})), "the menu item `a` has no entries");
}

TEST_F(MenuPlugin, PropertiesReadBackAndBelongToTheirKinds) {
  // enabled reads back true without being given.
  json check = made("check", {{"id", "wrap"}, {"text", "Wrap"}, {"checked", true}});
  EXPECT_EQ(menu("text", {{"rid", check}}), "Wrap");
  EXPECT_EQ(menu("is_checked", {{"rid", check}}), true);
  EXPECT_EQ(menu("is_enabled", {{"rid", check}}), true);
  EXPECT_EQ(menu("set_text", {{"rid", check}, {"text", "Wrap lines"}}), json());
  EXPECT_EQ(menu("set_checked", {{"rid", check}, {"checked", false}}), json());
  EXPECT_EQ(menu("set_enabled", {{"rid", check}, {"enabled", false}}), json());
  EXPECT_EQ(menu("set_accelerator", {{"rid", check}, {"accelerator", "CmdOrCtrl+W"}}), json());
  EXPECT_EQ(menu("text", {{"rid", check}}), "Wrap lines");
  EXPECT_EQ(menu("is_checked", {{"rid", check}}), false);
  EXPECT_EQ(menu("is_enabled", {{"rid", check}}), false);
  // An empty part in an accelerator is refused, and the plus key must be spelled Plus. A null
  // accelerator clears it.
  EXPECT_EQ(errorOf(menu("set_accelerator", {{"rid", check}, {"accelerator", "Ctrl+"}})),
            "`Ctrl+` has an empty part; write the plus key as Plus");
  EXPECT_EQ(menu("set_accelerator", {{"rid", check}, {"accelerator", nullptr}}), json());
  // 256 bytes is the limit: 257 fails and 256 succeeds.
  EXPECT_EQ(errorOf(menu("set_text", {{"rid", check}, {"text", std::string(257, 'x')}})),
            "invalid argument `text`: at most 256 bytes");
  EXPECT_EQ(menu("set_text", {{"rid", check}, {"text", std::string(256, 'x')}}), json());

  json copy = made("predefined", {{"item", "copy"}});
  // A predefined item gets its text from the plugin.
  EXPECT_EQ(menu("text", {{"rid", copy}}), "Copy");
  json root = made("menu");
  json image = call("image", "new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}});
  struct Case {
    std::string command;
    json rid;
    json args;
    std::string error;
  };
  // Each case sends a command to a kind that lacks that property. Only part of each error is
  // matched, leaving the node's description around it free.
  for (const Case& c : std::vector<Case>{
           {"text", root, json::object(), "has no text"},
           {"set_checked", copy, {{"checked", true}}, "has no check mark"},
           {"is_checked", root, json::object(), "has no check mark"},
           {"set_icon", check, {{"icon", image}}, "the check item `wrap` has no icon"},
           {"set_accelerator", copy, {{"accelerator", "Ctrl+C"}}, "has no accelerator"},
           {"set_enabled", root, {{"enabled", true}}, "has no enabled state"},
           {"set_as_windows_menu_for_nsapp", root, json::object(),
            "is of the kind menu, not a submenu"},
       }) {
    // The rid differs from case to case, so it is added to a copy of the case's arguments.
    json args = c.args;
    args["rid"] = c.rid;
    std::string error = errorOf(menu(c.command, args));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.command << ": " << error;
  }
  json sub = made("submenu");
  // Both _for_nsapp commands succeed on a submenu, unlike on the menu refused above.
  EXPECT_EQ(menu("set_as_windows_menu_for_nsapp", {{"rid", sub}}), json());
  EXPECT_EQ(menu("set_as_help_menu_for_nsapp", {{"rid", sub}}), json());
}

TEST_F(MenuPlugin, TheWindowMenuShowsTheModelAndFollowsItsChanges) {
  // open goes into file here and into help later, so it ends up shown in two places.
  json open = made("item", {{"id", "open"}, {"text", "Open"}, {"accelerator", "Ctrl+O"}});
  json file = made("submenu", {{"id", "file"}, {"text", "File"}, {"items", {open}}});
  json help = made("submenu", {{"text", "Help"}});
  json bar = made("menu", {{"items", {file, help}}});
  // Only the kind menu can be a window's bar.
  EXPECT_EQ(errorOf(menu("set_as_window_menu", {{"rid", file}})),
            "`file` is of the kind submenu; only a menu can be a menu bar");
  EXPECT_EQ(menu("set_as_window_menu", {{"rid", bar}}), json());
  ASSERT_EQ(barTexts(), (std::vector<std::string>{"File", "Help"}));
  // entries[0] is File, and its first child is the shown copy of open.
  const Entry& shownOpen = record.windowMenus.at(1).entries[0].children.at(0);
  EXPECT_EQ(shownOpen.text, "Open");
  EXPECT_TRUE(shownOpen.accelerator.has_value());

  // A change to how an entry anywhere below the bar looks is shown in place,
  // in every place that shows it; a change of entries builds the bar again.
  ASSERT_EQ(menu("append", {{"rid", help}, {"items", {open}}}), json());
  // Changing the entries of a shown menu rebuilds the bar. Setting it was build 1, and this append
  // is build 2.
  ASSERT_EQ(record.windowMenuBuilds, 2);
  EXPECT_EQ(menu("set_enabled", {{"rid", open}, {"enabled", false}}), json());
  EXPECT_EQ(menu("set_text", {{"rid", open}, {"text", "Open..."}}), json());
  EXPECT_EQ(menu("set_accelerator", {{"rid", open}, {"accelerator", nullptr}}), json());
  EXPECT_EQ(record.windowMenuBuilds, 2);
  // Three look changes give three in-place updates and no rebuild, even though open is shown
  // twice.
  EXPECT_EQ(record.entryUpdates, 3);
  // Both shown copies of open, under File and under Help, carry all three changes.
  for (const Entry* shown : {&record.windowMenus.at(1).entries[0].children.at(0),
                             &record.windowMenus.at(1).entries[1].children.at(0)}) {
    EXPECT_EQ(shown->text, "Open...");
    EXPECT_FALSE(shown->enabled);
    EXPECT_FALSE(shown->accelerator.has_value());
  }
  // remove_at returns help's entry. Taking it off the bar triggers build 3.
  EXPECT_EQ(menu("remove_at", {{"rid", bar}, {"position", 1}})["rid"], help);
  EXPECT_EQ(record.windowMenuBuilds, 3);
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File"}));
  // help is no longer under any shown bar, so changing it updates nothing.
  EXPECT_EQ(menu("set_text", {{"rid", help}, {"text", "Not shown"}}), json());
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File"}));
  EXPECT_EQ(record.entryUpdates, 3) << "no bar holds it";
}

// create_default builds a menu of File, Edit and Window submenus. set_as_app_menu puts it on every
// open window, including the second one opened here.
TEST_F(MenuPlugin, TheAppMenuGoesToEveryWindow) {
  openWindow("second");
  json bar = menu("create_default", json::object());
  EXPECT_EQ(bar["kind"], "menu");
  EXPECT_EQ(menu("set_as_app_menu", {{"rid", bar["rid"]}}), json());
  EXPECT_EQ(barTexts(1), (std::vector<std::string>{"File", "Edit", "Window"}));
  EXPECT_EQ(barTexts(2), (std::vector<std::string>{"File", "Edit", "Window"}));
  // In window 2, the second child of File is shown as the standard quit action, not as a plain
  // item.
  const Entry& quit = record.windowMenus.at(2).entries[0].children.at(1);
  EXPECT_EQ(quit.kind, Entry::Kind::Standard);
  EXPECT_EQ(quit.action, shell::backend::StandardAction::Quit);

  // The default menu's submenus are reachable and named.
  json edit = menu("items", {{"rid", bar["rid"]}})[1];
  EXPECT_EQ(menu("text", {{"rid", edit["rid"]}}), "Edit");
  EXPECT_EQ(menu("items", {{"rid", edit["rid"]}}).size(), 8u);
}

TEST_F(MenuPlugin, ChoosingAnEntryEmitsItsIdAndFlipsACheck) {
  // listen echoes the handler number back. After this, choices arrive at window 1 as scripts.
  json listened = call("event", "listen", {{"event", "tolvark://menu"}, {"handler", 7}});
  ASSERT_EQ(listened, 7);
  json wrap = made("check", {{"id", "wrap"}, {"text", "Wrap"}});
  json bar = made("menu", {{"items", {made("submenu", {{"text", "View"}, {"items", {wrap}}})}}});
  ASSERT_EQ(menu("set_as_window_menu", {{"rid", bar}}), json());

  // Calling chosen stands in for a click on the shown check. The model flips to checked, the shown
  // entry is redrawn in place, and one script with the entry's id as payload goes to window 1.
  record.windowMenus.at(1).entries[0].children.at(0).chosen();
  EXPECT_EQ(menu("is_checked", {{"rid", wrap}}), true);
  EXPECT_TRUE(record.windowMenus.at(1).entries[0].children.at(0).checked) << "shown again";
  EXPECT_EQ(record.windowMenuBuilds, 1) << "in place";
  ASSERT_EQ(record.scripts.size(), 1u);
  EXPECT_EQ(record.scripts[0].first, 1u);
  EXPECT_EQ(test_support::deliveredMessage(record.scripts[0].second),
            json({{"event", "tolvark://menu"}, {"payload", "wrap"}}));

  // A popped-up copy chooses the same entry.
  ASSERT_EQ(menu("popup", {{"rid", bar}}), json());
  ASSERT_EQ(record.popups.size(), 1u);
  record.popups[0].second.entries[0].children.at(0).chosen();
  EXPECT_EQ(menu("is_checked", {{"rid", wrap}}), false);
  EXPECT_EQ(record.scripts.size(), 2u);
}

TEST_F(MenuPlugin, AChoiceAfterTheEntryIsGoneDoesNothing) {
  call("event", "listen", {{"event", "tolvark://menu"}, {"handler", 1}});
  json item = made("item", {{"id", "gone"}});
  json bar = made("menu", {{"items", {item}}});
  ASSERT_EQ(menu("popup", {{"rid", bar}}), json());
  // The callback is copied before the entry is removed and its only handle closed. Calling it
  // afterwards must emit nothing.
  auto chosen = record.popups.at(0).second.entries.at(0).chosen;
  ASSERT_EQ(menu("remove_at", {{"rid", bar}, {"position", 0}}),
            json({{"rid", item}, {"id", "gone"}, {"kind", "item"}}));
  call("resources", "close", {{"rid", item}});
  chosen();
  EXPECT_TRUE(record.scripts.empty());
}

TEST_F(MenuPlugin, AClosedHandleLeavesTheEntryInItsMenuUnderANewId) {
  json item = made("item", {{"id", "keep"}, {"text", "Keep"}});
  json bar = made("menu", {{"items", {item}}});
  // Closing the handle drops the rid but not the node, which the bar still holds.
  EXPECT_EQ(call("resources", "close", {{"rid", item}}), json());
  EXPECT_EQ(errorOf(menu("text", {{"rid", item}})),
            "no open menu or menu item has the resource id " + item.dump());
  // A second close fails because the rid is already gone.
  EXPECT_EQ(errorOf(call("resources", "close", {{"rid", item}})),
            "no open resource has the id " + item.dump());
  // Reading the bar hands out a fresh rid for the kept entry. A second read returns that same rid,
  // not another one.
  json again = menu("items", {{"rid", bar}})[0];
  EXPECT_EQ(again["id"], "keep");
  EXPECT_NE(again["rid"], item);
  EXPECT_EQ(menu("items", {{"rid", bar}})[0]["rid"], again["rid"]) << "one handle at a time";
  EXPECT_EQ(menu("text", {{"rid", again["rid"]}}), "Keep");
}

TEST_F(MenuPlugin, IconEntriesShowTheirImage) {
  json image = call("image", "new", {{"rgba", {9, 9, 9, 255}}, {"width", 1}, {"height", 1}});
  json icon = made("icon", {{"text", "Star"}, {"icon", image}});
  json bar = made("menu", {{"items", {icon}}});
  ASSERT_EQ(menu("set_as_window_menu", {{"rid", bar}}), json());
  // The shown entry carries the image's pixels, here 1 pixel wide.
  ASSERT_NE(record.windowMenus.at(1).entries.at(0).icon, nullptr);
  EXPECT_EQ(record.windowMenus.at(1).entries.at(0).icon->width, 1u);
  // The image may be closed; the entry keeps showing it.
  call("resources", "close", {{"rid", image}});
  EXPECT_EQ(menu("set_text", {{"rid", icon}, {"text", "Star!"}}), json());
  EXPECT_NE(record.windowMenus.at(1).entries.at(0).icon, nullptr);
  EXPECT_EQ(menu("set_icon", {{"rid", icon}, {"icon", nullptr}}), json());
  EXPECT_EQ(record.windowMenus.at(1).entries.at(0).icon, nullptr);
}

TEST_F(MenuPlugin, AClosedWindowIsLeftAlone) {
  json item = made("item");
  json bar = made("menu", {{"items", {item}}});
  ASSERT_EQ(menu("set_as_window_menu", {{"rid", bar}}), json());
  // Window 1 is removed and the record cleared. A later change to a shown entry still succeeds but
  // sends nothing, and window 9 has never existed.
  app.windows().remove(1);
  record.windowMenus.clear();
  EXPECT_EQ(menu("set_text", {{"rid", item}, {"text", "x"}}), json());
  EXPECT_TRUE(record.windowMenus.empty());
  EXPECT_EQ(errorOf(menu("set_as_window_menu", {{"rid", bar}}, 9)), "no such window");
}

// Menus and items count while anything holds them, and so does each place of
// an entry in a menu; the last holder letting go gives them back.
TEST_F(MenuPlugin, WhatIsHeldCountsNotWhatIsOpen) {
  json item = made("item");
  json many = json::array();
  // One item placed kMaxMenuItems times, so each of the 99 submenus adds many places for a single
  // node.
  for (std::size_t i = 0; i < shell::menu::kMaxMenuItems; ++i) many.push_back(item);
  json subs = json::array();
  for (int i = 0; i < 99; ++i) subs.push_back(made("submenu", {{"items", many}}));
  json bar = made("menu", {{"items", subs}});
  // Closing the submenu handles frees nothing, since the bar still holds each one.
  for (const auto& sub : subs) ASSERT_EQ(call("resources", "close", {{"rid", sub}}), json());
  // 1 + 99 x 1001 + 100 held; 800 left.
  json last = made("submenu", {{"items", json(std::vector<json>(799, item))}});
  const std::string full =
      "menus, menu items and their places in menus would come to more than 100000; close some, "
      "and take them out of the menus that hold them, first";
  // new, append and create_default all refuse with the same message once they would pass the
  // total.
  EXPECT_EQ(errorOf(menu("new", {{"kind", "item"}})), full);
  EXPECT_EQ(errorOf(menu("append", {{"rid", last}, {"items", {item}}})), full);
  EXPECT_EQ(errorOf(menu("create_default", json::object())), full);
  // The refused append left last at its 799 places.
  EXPECT_EQ(menu("items", {{"rid", last}}).size(), 799u) << "a refusal changes nothing";

  // Closing last frees it and its 799 places, since nothing else holds it, so a fresh submenu with
  // one place fits.
  ASSERT_EQ(call("resources", "close", {{"rid", last}}), json());
  EXPECT_EQ(menu("append", {{"rid", made("submenu")}, {"items", {item}}}), json());
  // There is still no room for kMaxMenuItems more places. Closing bar frees it and the 99 submenus
  // only it held, after which the same request succeeds.
  EXPECT_EQ(errorOf(menu("new", {{"kind", "submenu"}, {"options", {{"items", many}}}})), full);
  ASSERT_EQ(call("resources", "close", {{"rid", bar}}), json());
  EXPECT_EQ(menu("new", {{"kind", "submenu"}, {"options", {{"items", many}}}})["kind"], "submenu");
}

TEST_F(MenuPlugin, MenusNestNoDeeperThanTheyAreShown) {
  json below = made("item", {{"id", "leaf"}});
  json level1;
  // kMaxMenuDepth − 1 submenus over the leaf make bar's entries exactly kMaxMenuDepth levels deep,
  // the most allowed.
  for (std::size_t level = 1; level < shell::menu::kMaxMenuDepth; ++level) {
    below = made("submenu", {{"id", "level" + std::to_string(level)}, {"items", {below}}});
    if (level == 1) level1 = below;
  }
  json bar = made("menu", {{"id", "bar"}, {"items", {below}}});
  json sub = made("submenu", {{"id", "sub"}, {"items", {made("item")}}});
  // A submenu holding an item adds one level under level1. That pushes bar, many levels above,
  // past the limit, so the check covers every menu above the one appended to.
  EXPECT_EQ(errorOf(menu("append", {{"rid", level1}, {"items", {sub}}})),
            "menus nest at most 16 levels deep: with `sub` in `level1`, `bar` would be 17 levels "
            "deep");
  // over sits on top of the full chain, so a new submenu holding it would be one level too deep,
  // and new refuses as well.
  json over = made("submenu", {{"id", "over"}, {"items", {below}}});
  EXPECT_EQ(errorOf(menu("new",
                         {{"kind", "submenu"}, {"options", {{"id", "above"}, {"items", {over}}}}})),
            "menus nest at most 16 levels deep: with `over` in `above`, `above` would be 17 "
            "levels deep");

  ASSERT_EQ(menu("set_as_window_menu", {{"rid", bar}}), json());
  std::size_t depth = 0;
  // Follows the first entry down until an empty list, counting the levels actually shown.
  for (const auto* entries = &record.windowMenus.at(1).entries; !entries->empty();
       entries = &entries->front().children) {
    ++depth;
  }
  EXPECT_EQ(depth, shell::menu::kMaxMenuDepth) << "all of it is shown";
}

}  // namespace
