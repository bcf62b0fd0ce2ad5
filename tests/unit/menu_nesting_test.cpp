// How deep menus nest, what their links cost, and that freeing them gives
// everything back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "shell/app/held_budget.hpp"
#include "shell/menu/menu_structure.hpp"

namespace {

using namespace shell::menu;
using NodePtr = std::shared_ptr<MenuNode>;

NodePtr make(ItemKind kind, std::string id) {
  auto node = std::make_shared<MenuNode>();
  node->kind = kind;
  node->id = std::move(id);
  return node;
}
NodePtr submenu(const std::string& id) { return make(ItemKind::Submenu, id); }
NodePtr item(const std::string& id) { return make(ItemKind::Item, id); }

void hold(MenuNode& menu, std::vector<NodePtr> items) {
  auto status = insertItems(menu, menu.items().size(), std::move(items));
  ASSERT_TRUE(status.ok()) << status.error().detail;
}

// A chain built from the bottom: each new submenu holds the one before.
// The top is `levels` deep.
NodePtr bottomUp(const std::string& name, std::size_t levels) {
  NodePtr below = item(name + "-leaf");
  for (std::size_t level = 1; level <= levels; ++level) {
    auto above = submenu(name + std::to_string(level));
    hold(*above, {below});
    below = above;
  }
  return below;
}

// A chain built from the top: each new submenu goes into the deepest one.
// The top is `levels` deep; the deepest holds nothing.
struct TopDown {
  NodePtr top;
  NodePtr deepest;
};
TopDown topDown(const std::string& name, std::size_t levels) {
  TopDown chain{make(ItemKind::Menu, name), nullptr};
  chain.deepest = chain.top;
  for (std::size_t level = 1; level <= levels; ++level) {
    auto below = submenu(name + std::to_string(level));
    hold(*chain.deepest, {below});
    chain.deepest = below;
  }
  return chain;
}

// The last insertion of a way of nesting, into `target`, that makes `top`
// as deep as asked.
struct Attempt {
  NodePtr target;
  NodePtr top;
  NodePtr item;
  std::vector<NodePtr> others = {};  // held for the attempt
};

struct NestingCase {
  const char* name;
  std::function<Attempt(std::size_t levels)> build;
};
void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class MenuNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(MenuNesting, GoesAsDeepAsTheBoundAndNoDeeper) {
  for (std::size_t levels : {kMaxMenuDepth, kMaxMenuDepth + 1}) {
    Attempt attempt = GetParam().build(levels);
    std::size_t items = attempt.target->items().size();
    std::size_t targetHeight = attempt.target->height();
    std::size_t topHeight = attempt.top->height();
    auto status = insertItems(*attempt.target, items, {attempt.item});
    if (levels <= kMaxMenuDepth) {
      ASSERT_TRUE(status.ok()) << status.error().detail;
      EXPECT_EQ(attempt.top->height(), levels);
      EXPECT_TRUE(reaches(*attempt.top, *attempt.item));
      continue;
    }
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(
        status.error(),
        (shell::Error{"MenuError", "menus nest at most 16 levels deep: with `" + attempt.item->id +
                                       "` in `" + attempt.target->id + "`, `" + attempt.top->id +
                                       "` would be 17 levels deep"}));
    EXPECT_EQ(attempt.target->items().size(), items) << "a refusal changes nothing";
    EXPECT_EQ(attempt.target->height(), targetHeight);
    EXPECT_EQ(attempt.top->height(), topHeight);
    EXPECT_FALSE(reaches(*attempt.top, *attempt.item));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuNesting,
    testing::Values(NestingCase{"BottomUp",
                                [](std::size_t levels) {
                                  auto chain = bottomUp("b", levels - 1);
                                  auto above = submenu("above");
                                  return Attempt{above, above, chain};
                                }},
                    NestingCase{"TopDown",
                                [](std::size_t levels) {
                                  auto chain = topDown("t", levels - 1);
                                  return Attempt{chain.deepest, chain.top, item("leaf")};
                                }},
                    NestingCase{
                        "TwoChainsJoinedInTheMiddle",
                        [](std::size_t levels) {
                          auto upper = topDown("u", 8);
                          return Attempt{upper.deepest, upper.top, bottomUp("l", levels - 9)};
                        }},
                    NestingCase{"ThroughTheTallestOfItsHolders",
                                [](std::size_t levels) {
                                  auto shared = submenu("shared");
                                  std::vector<NodePtr> shortHolders;
                                  for (int i = 0; i < 8; ++i) {
                                    shortHolders.push_back(
                                        make(ItemKind::Menu, "short" + std::to_string(i)));
                                    hold(*shortHolders.back(), {shared});
                                  }
                                  auto chain = topDown("t", levels - 3);
                                  hold(*chain.deepest, {shared});
                                  return Attempt{shared, chain.top, bottomUp("i", 1), shortHolders};
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuNesting, TakingOutEntriesLowersTheMenusAbove) {
  auto chain = topDown("t", kMaxMenuDepth);
  NodePtr level8 = chain.top;
  for (int i = 0; i < 8; ++i) level8 = level8->items()[0];
  auto cut = level8->items()[0];
  ASSERT_TRUE(removeItem(*level8, *cut).ok());
  EXPECT_EQ(chain.top->height(), 8u);
  EXPECT_EQ(level8->height(), 0u);
  EXPECT_EQ(cut->height(), kMaxMenuDepth - 9);
  EXPECT_FALSE(reaches(*chain.top, *chain.deepest));
  // Room again below the eighth level.
  auto again = bottomUp("again", kMaxMenuDepth - 9);
  hold(*level8, {again});
  EXPECT_EQ(chain.top->height(), kMaxMenuDepth);

  // A node held twice keeps the height of its taller entry.
  auto twice = submenu("twice");
  auto tall = bottomUp("tall", 3);
  hold(*twice, {item("flat"), tall});
  ASSERT_EQ(twice->height(), 4u);
  auto removed = removeItemAt(*twice, 1);
  ASSERT_TRUE(removed.ok());
  EXPECT_EQ(twice->height(), 1u);
  ASSERT_TRUE(removeItemAt(*twice, 0).ok());
  EXPECT_EQ(twice->height(), 0u);
}

// A freed holder leaves no link behind: raising the heights above the shared
// node walks its live holders only (the sanitizer tree sees any stale one).
TEST(MenuNesting, AFreedHolderIsForgotten) {
  auto shared = submenu("shared");
  auto first = submenu("first");
  auto second = submenu("second");
  hold(*first, {shared, shared});
  hold(*second, {shared});
  first.reset();
  hold(*shared, {bottomUp("below", 2)});
  EXPECT_EQ(second->height(), 4u);
  EXPECT_TRUE(reaches(*second, *shared));
}

TEST(MenuFreeing, FreesEveryNodeNobodyElseHoldsAndGivesBackEveryCharge) {
  auto budget = std::make_shared<shell::HeldBudget>(1000, "full");
  std::vector<std::weak_ptr<MenuNode>> all;
  auto charged = [&](ItemKind kind, const std::string& id) {
    auto node = make(kind, id);
    node->charge = budget->take(1).value();
    all.push_back(node);
    return node;
  };
  auto kept = charged(ItemKind::Submenu, "kept");
  {
    auto top = charged(ItemKind::Menu, "top");
    NodePtr below = charged(ItemKind::Item, "leaf");
    for (std::size_t level = 1; level < kMaxMenuDepth; ++level) {
      auto above = charged(ItemKind::Submenu, "level" + std::to_string(level));
      hold(*above, {below, below, kept});
      below = above;
    }
    hold(*top, {below, kept});
    // 18 nodes; three places in each of 15 levels, two in the menu.
    EXPECT_EQ(budget->held(), 18u + 15 * 3 + 2);
    // Past the budget: refused, nothing moves.
    std::vector<NodePtr> many(kMaxMenuItems - 2, kept);
    auto status = insertItems(*top, 0, many);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), (shell::Error{"ResourceLimit", "full"}));
    EXPECT_EQ(top->items().size(), 2u);
    EXPECT_EQ(budget->held(), 18u + 15 * 3 + 2);
    ASSERT_TRUE(removeItemAt(*top, 1).ok());
    EXPECT_EQ(budget->held(), 18u + 15 * 3 + 1);
  }
  EXPECT_EQ(budget->held(), 1u) << "only the kept node";
  for (const auto& node : all) EXPECT_EQ(node.expired(), node.lock() != kept);
  hold(*kept, {item("after")});  // its former holders are gone from it
  EXPECT_EQ(kept->height(), 1u);
}

// Each insertion costs about the entries it moves: a submenu over 10,000
// entries goes into 40 menus 1,000 times each. A walk of what lies below
// each insertion would take 4e8 steps (minutes); this takes well under a
// second, and the bound leaves room for a loaded machine and the sanitizers.
TEST(MenuCost, ManyInsertionsStayFast) {
  auto start = std::chrono::steady_clock::now();
  auto shared = submenu("shared");
  for (int part = 0; part < 10; ++part) {
    auto sub = submenu("part" + std::to_string(part));
    std::vector<NodePtr> leaves;
    for (std::size_t i = 0; i < kMaxMenuItems; ++i) leaves.push_back(item("leaf"));
    hold(*sub, std::move(leaves));
    hold(*shared, {sub});
  }
  std::vector<NodePtr> holders;
  for (int i = 0; i < 40; ++i) {
    holders.push_back(submenu("holder" + std::to_string(i)));
    hold(*holders.back(), std::vector<NodePtr>(kMaxMenuItems, shared));
  }
  auto top = topDown("top", kMaxMenuDepth - 4);
  hold(*top.deepest, {holders[0]});
  EXPECT_EQ(top.top->height(), kMaxMenuDepth);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 10.0) << "50,000 insertions";
}

}  // namespace
