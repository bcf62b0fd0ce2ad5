// Big answers written by workers and handed on by the loop, within a budget;
// stopping drops what was not handed on.
#include "shell/bridge/answer_writers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/fake_platform.hpp"

namespace {

using shell::bridge::AnswerWriters;
using test_support::FakePlatform;

// Each test gets a fake platform, whose iterate() runs one pass of the loop, and writers with a
// budget of 100 bytes.
struct Writers : ::testing::Test {
  FakePlatform::Record record;
  FakePlatform platform{record};
  AnswerWriters writers{platform, 100};

  // reserve takes bytes from the writers' budget before writing starts. The test expects it to
  // succeed and passes the charge on to write, which holds it until delivery.
  shell::HeldBudget::Charge charge(std::uint64_t bound) {
    auto taken = writers.reserve(bound);
    EXPECT_TRUE(taken.ok());
    return std::move(taken).value();
  }

  // Runs the loop until `done` holds; a bound on a hang, not a speed.
  template <class Done>
  void iterateUntil(Done done) {
    // done is checked before each pass, so the loop stops as soon as the condition holds. At 10000
    // passes of at least 1 ms each, a hang fails after roughly ten seconds.
    for (int i = 0; i < 10000 && !done(); ++i) {
      platform.iterate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(Writers, AWorkerWritesTheTextAndTheLoopDeliversIt) {
  std::thread::id writer;
  std::optional<std::string> delivered;
  std::thread::id deliverer;
  // write takes the charge, a pair of the bound and a function that makes the text, and a delivery
  // callback. The two thread-id checks below show that the text is made on another thread and
  // delivered on the thread that calls iterate.
  writers.write(charge(10),
                {10,
                 [&] {
                   writer = std::this_thread::get_id();
                   return std::string("[1,2]");
                 }},
                [&](std::string text, shell::HeldBudget::Charge) {
                  delivered = std::move(text);
                  deliverer = std::this_thread::get_id();
                });
  iterateUntil([&] { return delivered.has_value(); });
  EXPECT_EQ(delivered, "[1,2]");
  EXPECT_NE(writer, std::this_thread::get_id());
  EXPECT_EQ(deliverer, std::this_thread::get_id());
}

TEST_F(Writers, AnAnswerPastTheBudgetIsRefusedUntilOneInProgressIsDelivered) {
  bool delivered = false;
  // 60 of the 100 bytes stay held while this answer is in progress, so reserving 41 more (101) is
  // refused with the detail below.
  writers.write(charge(60), {60, [] { return std::string(50, ' '); }},
                [&](std::string, shell::HeldBudget::Charge) { delivered = true; });
  auto over = writers.reserve(41);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().detail,
            "the answers in progress would take more than 100 bytes; wait for some to arrive "
            "before asking for more");
  iterateUntil([&] { return delivered; });
  ASSERT_TRUE(delivered);
  // Reserving the whole 100 works only if delivery handed back the 60.
  EXPECT_TRUE(writers.reserve(100).ok()) << "a delivered answer gives its bytes back";
}

TEST_F(Writers, StoppingDropsWhatWasNotDeliveredAndWhatComesLater) {
  int deliveries = 0;
  auto before = std::make_shared<int>();
  // The weak pointer expires only when the callback holding the shared int is destroyed, so it
  // shows that stop released the pending delivery without running it.
  std::weak_ptr<int> pending = before;
  writers.write(charge(10), {10, [] { return std::string("[]"); }},
                [&deliveries, hold = std::move(before)](std::string, shell::HeldBudget::Charge) {
                  ++deliveries;
                });
  writers.stop();
  EXPECT_TRUE(pending.expired()) << "stopping drops the delivery, with what it holds";

  auto after = std::make_shared<int>();
  std::weak_ptr<int> late = after;
  // A write after stop is dropped at once, callback included, even with an empty charge. The
  // passes of the loop below show that no delivery runs later either.
  writers.write(shell::HeldBudget::Charge(), {10, [] { return std::string("[]"); }},
                [&deliveries, hold = std::move(after)](std::string, shell::HeldBudget::Charge) {
                  ++deliveries;
                });
  EXPECT_TRUE(late.expired());
  for (int i = 0; i < 5; ++i) platform.iterate();
  EXPECT_EQ(deliveries, 0);
}

}  // namespace
