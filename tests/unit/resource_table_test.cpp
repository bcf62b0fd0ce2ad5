#include "shell/resource_table.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Thing : shell::Resource {};

TEST(ResourceTable, IdsAreNeverReusedAndACloseWorksOnce) {
  shell::ResourceTable table;
  auto first = table.add(std::make_shared<Thing>());
  EXPECT_TRUE(table.close(first));
  EXPECT_FALSE(table.close(first));
  EXPECT_NE(table.add(std::make_shared<Thing>()), first);
  EXPECT_EQ(table.get<Thing>(first), nullptr);
}

// A page cannot make the host hold open resources without bound.
TEST(ResourceTable, RefusesPastItsCount) {
  shell::ResourceTable table;
  std::vector<shell::ResourceId> ids;
  for (std::size_t i = 0; i < shell::ResourceTable::kMaxOpen; ++i) {
    ids.push_back(table.add(std::make_shared<Thing>()));
  }
  EXPECT_THROW(table.add(std::make_shared<Thing>()), shell::ResourceLimitError);
  ASSERT_TRUE(table.close(ids.back()));
  EXPECT_NO_THROW(table.add(std::make_shared<Thing>()));
}

}  // namespace
