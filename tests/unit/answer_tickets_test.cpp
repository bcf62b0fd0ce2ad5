// Big answers kept by ticket: taken once, by the page they are for, and
// counted until then.
#include "shell/bridge/answer_tickets.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using shell::bridge::AnswerTickets;

// Answer "[1,2]" is kept for window 1, page 7, charged 60 of a 100-byte budget. Each case below
// differs from that in exactly one of window, page or ticket text, so a take must match all three.
TEST(AnswerTickets, AKeptAnswerIsTakenOnceByItsPageAndCountsUntilThen) {
  auto budget = std::make_shared<shell::HeldBudget>(100, "full");
  AnswerTickets tickets;
  std::string ticket = tickets.keep(1, 7, "[1,2]", budget->take(60).value());

  struct Case {
    shell::backend::WindowId window;
    shell::backend::PageId page;
    std::string ticket;
  };
  const Case others[] = {{1, 8, ticket}, {2, 7, ticket}, {1, 7, ticket + "0"}, {1, 7, ""}};
  for (const Case& c : others) {
    SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.page) + " " + c.ticket);
    EXPECT_EQ(tickets.take(c.window, c.page, c.ticket), std::nullopt);
  }
  // With 60 still held, a further 41 would make 101, over the limit of 100, so this refusal shows
  // the kept answer's charge has not been released.
  EXPECT_FALSE(budget->take(41).ok()) << "a kept answer counts";

  EXPECT_EQ(tickets.take(1, 7, ticket), "[1,2]");
  EXPECT_EQ(tickets.take(1, 7, ticket), std::nullopt) << "an answer is taken once";
  // Taking the whole 100 succeeds only if the 60 went back when the answer was taken.
  EXPECT_TRUE(budget->take(100).ok()) << "a taken answer gives its bytes back";
}

TEST(AnswerTickets, WhatAnEndedPageDidNotTakeIsDropped) {
  auto budget = std::make_shared<shell::HeldBudget>(100, "full");
  AnswerTickets tickets;
  std::string mine = tickets.keep(1, 7, "[1]", budget->take(40).value());
  std::string theirs = tickets.keep(1, 8, "[2]", budget->take(40).value());
  // drop takes only a page id; page 8's answer in the same window survives it.
  tickets.drop(7);
  EXPECT_EQ(tickets.take(1, 7, mine), std::nullopt);
  // Of the 80 bytes held, only page 8's 40 remain, so dropping also released page 7's charge.
  EXPECT_EQ(budget->held(), 40u);
  EXPECT_EQ(tickets.take(1, 8, theirs), "[2]");
}

}  // namespace
