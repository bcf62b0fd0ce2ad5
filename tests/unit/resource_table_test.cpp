/*
 * Checks the resource table that gives out ids for shared resources per owning page. Ids stay
 * unique after a close, and a second close of the same id fails. Adding stops at kMaxOpen open
 * entries, and closing by owner releases that owner's entries while other owners' entries stay.
 */
#include "shell/app/resource_table.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Thing : shell::Resource {};

constexpr shell::backend::WindowId kPage = 1;

TEST(ResourceTable, IdsAreNeverReusedAndACloseWorksOnce) {
  shell::ResourceTable table;
  auto first = table.add(kPage, std::make_shared<Thing>()).value();
  // The first close finds the entry and returns true; the second finds nothing and returns false.
  EXPECT_TRUE(table.close(first));
  EXPECT_FALSE(table.close(first));
  // An add after the close must not get back the freed id, so a stale id held by a page can never
  // reach a new resource.
  EXPECT_NE(table.add(kPage, std::make_shared<Thing>()).value(), first);
  EXPECT_EQ(table.get<Thing>(first), nullptr);
}

// A page cannot make the host hold open resources without bound.
TEST(ResourceTable, RefusesPastItsCount) {
  shell::ResourceTable table;
  std::vector<shell::ResourceId> ids;
  // Fills the table to exactly kMaxOpen entries, so the next add is the first one over the limit.
  for (std::size_t i = 0; i < shell::ResourceTable::kMaxOpen; ++i) {
    ids.push_back(table.add(kPage, std::make_shared<Thing>()).value());
  }
  auto refused = table.add(kPage, std::make_shared<Thing>());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().detail, "too many open resources (at most 10000); close some first");
  // Freeing one slot makes room again, so the limit counts open entries rather than every add ever
  // made.
  ASSERT_TRUE(table.close(ids.back()));
  EXPECT_TRUE(table.add(kPage, std::make_shared<Thing>()).ok());
}

// A page's resources end with it; other pages' stay.
TEST(ResourceTable, ClosingAnOwnersResourcesLeavesTheOthers) {
  shell::ResourceTable table;
  auto mine = std::make_shared<Thing>();
  // The weak pointer shows whether the table held the last reference: once closeOwnedBy drops it,
  // the Thing is destroyed.
  std::weak_ptr<Thing> watch = mine;
  auto a = table.add(kPage, std::move(mine)).value();
  auto b = table.add(kPage, std::make_shared<Thing>()).value();
  // Owner 2 is a different window id, so its resource must survive the close of kPage's resources.
  auto other = table.add(2, std::make_shared<Thing>()).value();

  table.closeOwnedBy(kPage);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(table.get<Thing>(a), nullptr);
  EXPECT_FALSE(table.close(b));
  EXPECT_NE(table.get<Thing>(other), nullptr);
}

}  // namespace
