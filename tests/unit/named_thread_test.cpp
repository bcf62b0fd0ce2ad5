#include "shell/runtime/named_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "shell/runtime/fatal.hpp"

namespace {

struct Seen {
  std::string runTimeName;
  std::string systemName;
  std::size_t stackSize = 0;
};

// Not the system's default (8 MiB here), and a whole number of pages. Larger
// than any other thread's stack in this process: the C library hands a new
// thread a cached stack of an ended one when that is at least as large.
constexpr std::size_t kStackSize = 9 * 1024 * 1024 + 64 * 1024;

shell::ThreadSettings settings() {
  shell::ThreadSettings s;
  s.setName("a-thread-name-of-thirty-two-char").setStackSize(kStackSize);
  return s;
}

TEST(NamedThread, RunsWithItsNameAndStackAndGivesItsResult) {
  auto spawned = shell::spawnThread<Seen>(settings(), [] {
    Seen seen;
    seen.runTimeName = shell::currentThreadName();
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seen.systemName = name;
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &seen.stackSize);
    pthread_attr_destroy(&attr);
    return seen;
  });
  ASSERT_TRUE(spawned.ok()) << spawned.error().debug();
  std::optional<Seen> seen = std::move(spawned).value().join();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->runTimeName, "a-thread-name-of-thirty-two-char");
  EXPECT_EQ(seen->systemName, "a-thread-name-o");  // the system keeps 15 bytes
  EXPECT_EQ(seen->stackSize, kStackSize);
  EXPECT_EQ(shell::currentThreadName(), "main");
}

TEST(NamedThread, AJobEndingInAFatalErrorGivesNothing) {
  // Captured from before the spawn: the job may report before the join.
  testing::internal::CaptureStderr();
  auto spawned = shell::spawnThread<int>(settings(), []() -> int { shell::fail("the job broke"); });
  const bool started = spawned.ok();
  std::optional<int> result;
  if (started) result = std::move(spawned).value().join();
  std::string report = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(started);
  EXPECT_FALSE(result.has_value());
  EXPECT_NE(report.find("thread 'a-thread-name-of-thirty-two-char' failed at "), std::string::npos)
      << report;
  EXPECT_NE(report.find("the job broke"), std::string::npos);
}

// What a thread and the test tell each other; the thread keeps its share.
struct Meeting {
  std::mutex mutex;
  std::condition_variable changed;
  bool handleDropped = false;
  bool sawTheDrop = false;
  bool finished = false;
};

// The thread waits for the test to say that the handle is gone. A drop that
// joined would wait for the thread in turn: the thread gives up after a
// while, so that fault shows as a thread that never saw the drop, not a hang.
TEST(NamedThread, AHandleDroppedWithoutAJoinLeavesTheThreadRunning) {
  using namespace std::chrono_literals;
  auto meeting = std::make_shared<Meeting>();
  {
    auto spawned = shell::spawnThread<int>(settings(), [meeting] {
      std::unique_lock lock(meeting->mutex);
      meeting->sawTheDrop =
          meeting->changed.wait_for(lock, 3s, [&] { return meeting->handleDropped; });
      meeting->finished = true;
      meeting->changed.notify_all();
      return 7;
    });
    ASSERT_TRUE(spawned.ok());
  }
  std::unique_lock lock(meeting->mutex);
  EXPECT_FALSE(meeting->finished) << "dropping the handle waited for the thread";
  meeting->handleDropped = true;
  meeting->changed.notify_all();
  ASSERT_TRUE(meeting->changed.wait_for(lock, 10s, [&] { return meeting->finished; }));
  EXPECT_TRUE(meeting->sawTheDrop);
}

TEST(NamedThread, AStackTheSystemCannotGiveIsAnError) {
  shell::ThreadSettings s;
  s.setName("too-big").setStackSize(SIZE_MAX / 2);
  auto spawned = shell::spawnThread<int>(s, [] { return 1; });
  ASSERT_FALSE(spawned.ok());
  EXPECT_EQ(spawned.error().kind, "SystemError");
}

}  // namespace
