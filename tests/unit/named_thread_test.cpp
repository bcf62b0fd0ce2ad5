#include "shell/named_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "shell/fatal.hpp"

namespace {

struct Seen {
  std::string runTimeName;
  std::string systemName;
  std::size_t stackSize = 0;
};

shell::ThreadSettings settings() {
  shell::ThreadSettings s;
  s.setName("a-thread-name-of-thirty-two-char").setStackSize(8 * 1024 * 1024);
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
  EXPECT_GE(seen->stackSize, 8u * 1024 * 1024);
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

TEST(NamedThread, AHandleDroppedWithoutAJoinLeavesTheThreadRunning) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  {
    auto spawned = shell::spawnThread<int>(settings(), [done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done->store(true);
      return 7;
    });
    ASSERT_TRUE(spawned.ok());
  }
  // The detached thread finishes on state of its own (the sanitizers watch).
  for (int i = 0; i < 200 && !done->load(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(done->load());
}

TEST(NamedThread, AStackTheSystemCannotGiveIsAnError) {
  shell::ThreadSettings s;
  s.setName("too-big").setStackSize(SIZE_MAX / 2);
  auto spawned = shell::spawnThread<int>(s, [] { return 1; });
  ASSERT_FALSE(spawned.ok());
  EXPECT_EQ(spawned.error().kind, "SystemError");
}

}  // namespace
