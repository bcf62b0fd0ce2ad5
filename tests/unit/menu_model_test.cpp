/*
 * Tests the menu model in shell::menu. Nodes of six kinds are built directly with `make`, and the
 * tests check which property setters each kind accepts. They also check how insertItems,
 * removeItem, removeItemAt, findItem and reaches shape and search the tree of shared nodes.
 * Further tests check how menuView and entryLook turn nodes into backend entries with choice
 * callbacks, and how defaultMenu builds the standard bar from a caller-supplied node maker.
 * Refusals come back as shell::Error values whose detail the tests match exactly or by substring,
 * and every refusal must leave the tree unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "shell/menu/default_menu.hpp"
#include "shell/menu/menu_structure.hpp"
#include "shell/menu/menu_view.hpp"

namespace {

using namespace shell::menu;
using Entry = shell::backend::MenuEntry;

std::shared_ptr<MenuNode> make(ItemKind kind, std::string id) {
  auto node = std::make_shared<MenuNode>();
  node->kind = kind;
  node->id = std::move(id);
  // The text starts out equal to the id, so views can be checked by id.
  node->text = node->id;
  return node;
}

// Lists direct entries only, in order, with repeats kept.
std::vector<std::string> ids(const MenuNode& menu) {
  std::vector<std::string> out;
  for (const auto& item : menu.items()) out.push_back(item->id);
  return out;
}

// Appends at the end. ASSERT inside a void helper returns only from the helper, so a failed hold
// marks the test as failed while the caller keeps running.
void hold(MenuNode& menu, std::vector<std::shared_ptr<MenuNode>> items) {
  auto status = insertItems(menu, menu.items().size(), std::move(items));
  ASSERT_TRUE(status.ok()) << status.error().detail;
}

// Which kinds have which property: each call succeeds exactly for these kinds.
struct PropertyCase {
  const char* name;
  // Applies a setter and reads the value back. Because && short-circuits, a refused setter makes
  // the whole check false, and the check must be false for every kind outside `kinds`.
  std::function<bool(MenuNode&)> succeeds;
  std::set<ItemKind> kinds;
};
// Lets gtest print the case by its name instead of by its bytes.
void PrintTo(const PropertyCase& c, std::ostream* out) { *out << c.name; }

class MenuProperties : public testing::TestWithParam<PropertyCase> {};

TEST_P(MenuProperties, BelongToTheirKindsOnly) {
  for (ItemKind kind : {ItemKind::Menu, ItemKind::Submenu, ItemKind::Item, ItemKind::Check,
                        ItemKind::Icon, ItemKind::Predefined}) {
    auto node = make(kind, "it");
    // Every one of the six kinds is tried, and only the listed kinds may succeed.
    bool expected = GetParam().kinds.contains(kind);
    EXPECT_EQ(GetParam().succeeds(*node), expected) << kindName(kind);
  }
}

// Every kind except Menu carries text and an enabled flag. Only Item, Check and Icon take an
// accelerator, so Submenu and Predefined are labelled but cannot be chosen.
const std::set<ItemKind> kLabelled = {ItemKind::Submenu, ItemKind::Item, ItemKind::Check,
                                      ItemKind::Icon, ItemKind::Predefined};
const std::set<ItemKind> kChoosable = {ItemKind::Item, ItemKind::Check, ItemKind::Icon};

INSTANTIATE_TEST_SUITE_P(
    Kinds, MenuProperties,
    testing::Values(
        PropertyCase{"text",
                     [](MenuNode& n) {
                       return setText(n, "New").ok() && text(n).ok() && text(n).value() == "New";
                     },
                     kLabelled},
        PropertyCase{"enabled",
                     [](MenuNode& n) {
                       return setEnabled(n, false).ok() && isEnabled(n).ok() &&
                              !isEnabled(n).value();
                     },
                     kLabelled},
        PropertyCase{"accelerator",
                     [](MenuNode& n) {
                       // A default Accelerator is enough; the check reads the field directly
                       // because no getter is used here.
                       return setAccelerator(n, Accelerator{}).ok() && n.accelerator.has_value();
                     },
                     kChoosable},
        PropertyCase{"checked",
                     [](MenuNode& n) {
                       return setChecked(n, true).ok() && isChecked(n).ok() && isChecked(n).value();
                     },
                     {ItemKind::Check}},
        PropertyCase{
            "icon",
            [](MenuNode& n) { return setIcon(n, std::make_shared<shell::Image>()).ok() && n.icon; },
            {ItemKind::Icon}},
        PropertyCase{"items",
                     [](MenuNode& n) { return requireItems(n).ok(); },
                     {ItemKind::Menu, ItemKind::Submenu}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuProperties, ARefusalNamesTheEntryAndChangesNothing) {
  auto check = make(ItemKind::Check, "wrap");
  auto status = setIcon(*check, std::make_shared<shell::Image>());
  ASSERT_FALSE(status.ok());
  // The error kind is "MenuError", and the detail gives the kind in words ("check item") and the
  // id in backticks.
  EXPECT_EQ(status.error(), (shell::Error{"MenuError", "the check item `wrap` has no icon"}));
  EXPECT_EQ(check->icon, nullptr);
}

TEST(MenuKinds, NamesGoBothWays) {
  for (ItemKind kind : {ItemKind::Menu, ItemKind::Submenu, ItemKind::Item, ItemKind::Check,
                        ItemKind::Icon, ItemKind::Predefined}) {
    // kindFromName undoes kindName. It rejects "Menu", so it is case-sensitive, and it rejects
    // "separator", a predefined name that is not a kind.
    EXPECT_EQ(kindFromName(kindName(kind)), kind);
  }
  EXPECT_EQ(kindFromName("Menu"), std::nullopt);
  EXPECT_EQ(kindFromName("separator"), std::nullopt);
}

class MenuStructure : public testing::Test {
 protected:
  // A fixture member, so every test starts from fresh, empty nodes.
  std::shared_ptr<MenuNode> menu = make(ItemKind::Menu, "menu");
  std::shared_ptr<MenuNode> a = make(ItemKind::Item, "a");
  std::shared_ptr<MenuNode> b = make(ItemKind::Item, "b");
  std::shared_ptr<MenuNode> c = make(ItemKind::Check, "c");
  std::shared_ptr<MenuNode> sub = make(ItemKind::Submenu, "sub");
  std::shared_ptr<MenuNode> inner = make(ItemKind::Submenu, "inner");
};

TEST_F(MenuStructure, InsertsAtTheEndTheStartAndBetween) {
  // Trace: [a], then [a,b], then c at 0 gives [c,a,b], then sub and inner at 2 give
  // [c,a,sub,inner,b]. A position equal to the size appends, and several items keep their given
  // order.
  ASSERT_TRUE(insertItems(*menu, 0, {a}).ok());
  ASSERT_TRUE(insertItems(*menu, 1, {b}).ok());
  ASSERT_TRUE(insertItems(*menu, 0, {c}).ok());
  ASSERT_TRUE(insertItems(*menu, 2, {sub, inner}).ok());
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"c", "a", "sub", "inner", "b"}));
}

TEST_F(MenuStructure, ARefusedInsertLeavesTheMenuAsItWas) {
  ASSERT_TRUE(insertItems(*menu, 0, {a}).ok());
  auto other = make(ItemKind::Menu, "other");
  struct Case {
    const char* name;
    std::size_t position;
    std::vector<std::shared_ptr<MenuNode>> items;
    const char* detail;
  };
  // The first case is past the end (2 > 1). The second refuses the whole list because of `other`,
  // even though b comes first. The third inserts into the item `a`, and a null detail marks that
  // case and skips the message check.
  for (const Case& refused : {
           Case{"past the end", 2, {b}, "position 2 is past the end of `menu`, which has 1"},
           Case{"a menu as an entry", 1, {b, other}, "the menu `other` cannot be an entry"},
           Case{"into an item", 0, {b}, nullptr},
       }) {
    MenuNode& target = refused.detail == nullptr ? *a : *menu;
    auto status = insertItems(target, refused.position, refused.items);
    ASSERT_FALSE(status.ok()) << refused.name;
    if (refused.detail != nullptr) {
      EXPECT_NE(status.error().detail.find(refused.detail), std::string::npos)
          << status.error().detail;
    }
    // After each refusal the menu must still be [a] and `a` must still be empty.
    EXPECT_EQ(ids(*menu), (std::vector<std::string>{"a"})) << refused.name;
    EXPECT_TRUE(a->items().empty());
  }
}

TEST_F(MenuStructure, ASubmenuCannotComeToHoldItself) {
  ASSERT_TRUE(insertItems(*sub, 0, {inner}).ok());
  // Refused because sub would contain itself. Inserting sub into inner is also refused because
  // inner already lies inside sub, and the `a` listed before sub must not go in either.
  EXPECT_FALSE(insertItems(*sub, 0, {sub}).ok());
  auto status = insertItems(*inner, 0, {a, sub});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().detail, "the submenu `sub` cannot hold itself");
  EXPECT_TRUE(inner->items().empty());
  // Sharing without a cycle is fine: the same submenu twice, and in two menus.
  EXPECT_TRUE(insertItems(*menu, 0, {inner, inner, sub}).ok());
  EXPECT_TRUE(insertItems(*sub, 1, {a}).ok());
  EXPECT_TRUE(insertItems(*inner, 0, {a}).ok());
}

// The same node may fill every slot. kMaxMenuItems - 1 copies plus b reach the limit exactly, so c
// is one too many.
TEST_F(MenuStructure, HoldsAtMostTheLimit) {
  std::vector<std::shared_ptr<MenuNode>> many(kMaxMenuItems - 1, a);
  ASSERT_TRUE(insertItems(*menu, 0, many).ok());
  EXPECT_TRUE(insertItems(*menu, 0, {b}).ok());
  EXPECT_FALSE(insertItems(*menu, 0, {c}).ok());
  EXPECT_EQ(menu->items().size(), kMaxMenuItems);
}

TEST_F(MenuStructure, RemovesTheFirstOccurrenceOrByPosition) {
  ASSERT_TRUE(insertItems(*menu, 0, {a, b, a, c}).ok());
  // removeItem drops only the first a: [a,b,a,c] becomes [b,a,c]. removeItemAt(2) then returns c
  // and leaves [b,a].
  ASSERT_TRUE(removeItem(*menu, *a).ok());
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"b", "a", "c"}));
  auto removed = removeItemAt(*menu, 2);
  ASSERT_TRUE(removed.ok());
  EXPECT_EQ(removed.value(), c);
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"b", "a"}));

  auto missing = removeItem(*menu, *c);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().detail, "`c` is not an entry of `menu`");
  // Position 2 equals the size and is refused; neither failed removal changes the list.
  auto past = removeItemAt(*menu, 2);
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.error().detail, "`menu` has no entry at position 2; it has 2");
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"b", "a"}));
}

TEST_F(MenuStructure, FindsDirectEntriesById) {
  ASSERT_TRUE(insertItems(*inner, 0, {c}).ok());
  auto twin = make(ItemKind::Item, "a");
  ASSERT_TRUE(insertItems(*menu, 0, {a, twin, inner}).ok());
  // `twin` also has id "a", but `a` comes first and is the one returned.
  EXPECT_EQ(findItem(*menu, "a"), a);
  EXPECT_EQ(findItem(*menu, "inner"), inner);
  EXPECT_EQ(findItem(*menu, "c"), nullptr) << "only direct entries";
}

TEST_F(MenuStructure, ReachesThroughSharedSubmenus) {
  ASSERT_TRUE(insertItems(*sub, 0, {inner}).ok());
  ASSERT_TRUE(insertItems(*menu, 0, {sub, inner}).ok());
  ASSERT_TRUE(insertItems(*inner, 0, {c}).ok());
  // reaches counts a node as reaching itself and follows sub to inner to c, but it never goes
  // upward (inner to sub) and never finds a node that was not inserted.
  EXPECT_TRUE(reaches(*menu, *menu));
  EXPECT_TRUE(reaches(*menu, *c));
  EXPECT_TRUE(reaches(*sub, *c));
  EXPECT_FALSE(reaches(*inner, *sub));
  EXPECT_FALSE(reaches(*menu, *a));
}

// `item` appears both at the top and inside `sub`, so two entries must share one source.
TEST(MenuView, ShowsEachKindWithWhatTheEntryCanDo) {
  auto menu = make(ItemKind::Menu, "menu");
  auto item = make(ItemKind::Item, "item");
  item->accelerator = Accelerator{Accelerator::Control, Accelerator::Key::Character, 'o', 0};
  auto check = make(ItemKind::Check, "check");
  check->checked = true;
  check->enabled = false;
  auto icon = make(ItemKind::Icon, "icon");
  icon->icon = std::make_shared<shell::Image>();
  auto separator = make(ItemKind::Predefined, "sep");
  separator->predefined = findPredefined("separator");
  auto copy = make(ItemKind::Predefined, "copy");
  copy->predefined = findPredefined("copy");
  auto sub = make(ItemKind::Submenu, "sub");
  hold(*sub, {item});
  hold(*menu, {item, check, icon, separator, copy, sub});

  std::vector<std::string> chosen;
  // The factory is called for each choosable node; each returned function captures that node's id
  // by value and `chosen` by reference.
  auto view = menuView(*menu, [&](const std::shared_ptr<MenuNode>& node) {
    return [&chosen, id = node->id] { chosen.push_back(id); };
  });
  ASSERT_EQ(view.entries.size(), 6u);
  const auto& e = view.entries;
  EXPECT_EQ(e[0].source, item.get());
  EXPECT_EQ(e[5].children[0].source, item.get()) << "both places show the one entry";
  EXPECT_EQ(e[5].source, sub.get());
  EXPECT_EQ(e[0].kind, Entry::Kind::Item);
  EXPECT_EQ(e[0].text, "item");
  EXPECT_EQ(e[0].accelerator, item->accelerator);
  EXPECT_EQ(e[1].kind, Entry::Kind::Check);
  EXPECT_TRUE(e[1].checked);
  EXPECT_FALSE(e[1].enabled);
  // An Icon node is shown as an Item entry that carries the icon.
  EXPECT_EQ(e[2].kind, Entry::Kind::Item);
  EXPECT_EQ(e[2].icon, icon->icon);
  // The predefined separator and copy entries get no choice callback, so the Separator and
  // Standard entries have an empty `chosen`.
  EXPECT_EQ(e[3].kind, Entry::Kind::Separator);
  EXPECT_FALSE(e[3].chosen);
  EXPECT_EQ(e[4].kind, Entry::Kind::Standard);
  EXPECT_EQ(e[4].action, shell::backend::StandardAction::Copy);
  EXPECT_FALSE(e[4].chosen) << "the platform acts for standard entries";
  EXPECT_EQ(e[5].kind, Entry::Kind::Submenu);
  ASSERT_EQ(e[5].children.size(), 1u);

  // Choosing the nested copy of `item` records "item" a second time.
  for (const Entry* entry : {&e[0], &e[1], &e[2], &e[5].children[0]}) entry->chosen();
  EXPECT_EQ(chosen, (std::vector<std::string>{"item", "check", "icon", "item"}));
}

TEST(MenuView, StopsAtItsBudgetWhenSharedSubmenusMultiply) {
  // Each submenu holds the next one twice: 2^15 paths through 16 nodes.
  auto menu = make(ItemKind::Menu, "menu");
  std::shared_ptr<MenuNode> below = make(ItemKind::Item, "leaf");
  for (std::size_t level = 1; level < kMaxMenuDepth; ++level) {
    auto sub = make(ItemKind::Submenu, "level" + std::to_string(level));
    hold(*sub, {below, below});
    below = sub;
  }
  hold(*menu, {below});
  auto view = menuView(*menu, [](const auto&) { return [] {}; });
  // Counts entries at every depth, so the total must stop exactly at the view's budget, not short
  // of it.
  std::function<std::size_t(const std::vector<Entry>&)> count = [&](const auto& entries) {
    std::size_t n = entries.size();
    for (const auto& entry : entries) n += count(entry.children);
    return n;
  };
  EXPECT_EQ(count(view.entries), kMaxShownEntries);
}

TEST(MenuView, ShowsAMenuAsDeepAsMenusNestWhole) {
  auto menu = make(ItemKind::Menu, "menu");
  std::shared_ptr<MenuNode> below = make(ItemKind::Item, "leaf");
  for (std::size_t level = 1; level < kMaxMenuDepth; ++level) {
    auto sub = make(ItemKind::Submenu, "level" + std::to_string(level));
    hold(*sub, {below});
    below = sub;
  }
  hold(*menu, {below});
  // The leaf has height 0 and each holder adds one, so the top reaches kMaxMenuDepth. Following
  // the first child from menu.entries passes kMaxMenuDepth - 1 submenu entries and then the leaf,
  // so depth kMaxMenuDepth shows that the view cuts nothing off at the nesting bound.
  ASSERT_EQ(menu->height(), kMaxMenuDepth);
  auto view = menuView(*menu, [](const auto&) { return [] {}; });
  std::size_t depth = 0;
  const std::vector<Entry>* entries = &view.entries;
  for (; !entries->empty(); entries = &entries->front().children) ++depth;
  EXPECT_EQ(depth, kMaxMenuDepth);
}

TEST(MenuView, AnEntrysLookHasNoEntriesAndNoChoice) {
  auto sub = make(ItemKind::Submenu, "sub");
  hold(*sub, {make(ItemKind::Item, "inside")});
  sub->enabled = false;
  auto look = entryLook(*sub);
  EXPECT_EQ(look.source, sub.get());
  EXPECT_EQ(look.kind, Entry::Kind::Submenu);
  EXPECT_EQ(look.text, "sub");
  EXPECT_FALSE(look.enabled);
  // entryLook gives one entry on its own: no children even though `sub` holds one, and no `chosen`
  // callback even for a check item.
  EXPECT_TRUE(look.children.empty());
  auto check = make(ItemKind::Check, "check");
  check->checked = true;
  check->accelerator = Accelerator{Accelerator::Control, Accelerator::Key::Character, 'k', 0};
  look = entryLook(*check);
  EXPECT_TRUE(look.checked);
  EXPECT_EQ(look.accelerator, check->accelerator);
  EXPECT_FALSE(look.chosen);
}

TEST(DefaultMenu, IsFileEditAndWindowOfPredefinedEntries) {
  int next = 0;
  // The maker is called once per node with its kind, and the counter gives each node its own id.
  auto made = defaultMenu([&](ItemKind kind) -> shell::Result<std::shared_ptr<MenuNode>> {
    return make(kind, "id" + std::to_string(next++));
  });
  ASSERT_TRUE(made.ok());
  const auto& menu = made.value();
  EXPECT_EQ(menu->kind, ItemKind::Menu);
  std::vector<std::string> texts;
  std::vector<std::string> names;
  std::set<std::string> seen = {menu->id};
  for (const auto& sub : menu->items()) {
    EXPECT_EQ(sub->kind, ItemKind::Submenu);
    texts.push_back(sub->text);
    EXPECT_TRUE(seen.insert(sub->id).second);
    for (const auto& item : sub->items()) {
      ASSERT_EQ(item->kind, ItemKind::Predefined);
      names.emplace_back(item->predefined->name);
      EXPECT_EQ(item->text, item->predefined->text);
      EXPECT_TRUE(seen.insert(item->id).second) << "ids are unique";
    }
    // "|" marks the end of each submenu's names; Edit holds two separators.
    names.emplace_back("|");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"File", "Edit", "Window"}));
  EXPECT_EQ(names,
            (std::vector<std::string>{"close_window", "quit", "|", "undo", "redo", "separator",
                                      "cut", "copy", "paste", "separator", "select_all", "|",
                                      "minimize", "maximize", "fullscreen", "|"}));
}

TEST(DefaultMenu, GivesTheMakersFirstError) {
  int made = 0;
  auto menu = defaultMenu([&](ItemKind kind) -> shell::Result<std::shared_ptr<MenuNode>> {
    // The fifth call fails; defaultMenu must pass that error on unchanged and make no further
    // node, so `made` stays 5.
    if (++made == 5) return shell::Error{"ResourceLimit", "full"};
    return make(kind, "id");
  });
  ASSERT_FALSE(menu.ok());
  EXPECT_EQ(menu.error(), (shell::Error{"ResourceLimit", "full"}));
  EXPECT_EQ(made, 5) << "no node after the refusal";
}

}  // namespace
