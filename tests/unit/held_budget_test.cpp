/*
 * Checks the shared budget. take reserves an amount up to the limit and returns a Charge, which
 * gives its amount back when destroyed or assigned over. A charge can grow or shrink against the
 * same budget and keeps that budget alive. Concurrent takes never exceed the limit together.
 */
#include "shell/app/held_budget.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using shell::HeldBudget;

// The second constructor argument becomes the detail of the ResourceLimit error.
const shell::Error kFull{"ResourceLimit", "full"};

TEST(HeldBudget, ChargesUpToItsLimitAndGivesBackWhenAChargeGoes) {
  auto budget = std::make_shared<HeldBudget>(100, "full");
  auto most = budget->take(60);
  ASSERT_TRUE(most.ok());
  EXPECT_EQ(budget->held(), 60u);
  // 60 held plus 41 is 101, one past the limit of 100.
  auto over = budget->take(41);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error(), kFull);
  EXPECT_EQ(budget->held(), 60u) << "a refusal takes nothing";
  {
    auto rest = budget->take(40);
    ASSERT_TRUE(rest.ok());
    EXPECT_EQ(budget->held(), 100u);
    EXPECT_FALSE(budget->take(1).ok());
  }
  // The charge for 40 was destroyed at the end of the block, taking the total from 100 back to 60.
  EXPECT_EQ(budget->held(), 60u);

  // Growing and shrinking move the same budget; a moved charge counts once.
  HeldBudget::Charge charge = std::move(most).value();
  ASSERT_TRUE(charge.grow(40).ok());
  EXPECT_EQ(charge.grow(1).error(), kFull);
  EXPECT_EQ(charge.amount(), 100u);
  charge.shrink(30);
  EXPECT_EQ(budget->held(), 70u);
  // Shrinking by more than the amount stops at zero instead of going below it.
  charge.shrink(1000);
  EXPECT_EQ(charge.amount(), 0u);
  EXPECT_EQ(budget->held(), 0u);
  ASSERT_TRUE(charge.grow(10).ok());
  HeldBudget::Charge moved = std::move(charge);
  EXPECT_EQ(budget->held(), 10u);
  // Assigning over a live charge returns its 10 before the new 5 counts.
  moved = budget->take(5).value();  // the old amount goes back
  EXPECT_EQ(budget->held(), 5u);
}

TEST(HeldBudget, AnEmptyChargeCountsNothing) {
  HeldBudget::Charge none;
  // A default-constructed charge has no budget, so growth is neither limited nor counted.
  EXPECT_TRUE(none.grow(1u << 30).ok());
  EXPECT_EQ(none.amount(), 0u);
  none.shrink(5);
}

TEST(HeldBudget, AChargeKeepsItsBudget) {
  auto budget = std::make_shared<HeldBudget>(10, "full");
  auto charge = budget->take(10).value();
  // After the last shared pointer is reset, only the charge's own hold keeps the budget alive.
  std::weak_ptr<HeldBudget> watched = budget;
  budget.reset();
  EXPECT_FALSE(watched.expired());
  charge = HeldBudget::Charge();
  EXPECT_TRUE(watched.expired());
}

// Threads taking at once never get past the limit together.
TEST(HeldBudget, ThreadsShareItsLimit) {
  auto budget = std::make_shared<HeldBudget>(1000, "full");
  // 8 threads × 500 attempts make 4000 takes of 1 against a limit of 1000, so exactly 1000 must
  // succeed.
  std::vector<std::vector<HeldBudget::Charge>> taken(8);
  std::vector<std::thread> threads;
  for (auto& mine : taken) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        if (auto charge = budget->take(1); charge.ok()) mine.push_back(std::move(charge).value());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::size_t count = 0;
  for (const auto& mine : taken) count += mine.size();
  EXPECT_EQ(count, 1000u);
  EXPECT_EQ(budget->held(), 1000u);
  // Destroying every charge returns all 1000.
  taken.clear();
  EXPECT_EQ(budget->held(), 0u);
}

}  // namespace
