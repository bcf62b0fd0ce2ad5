/*
 * Drives shell::runOn over a fake platform to check the order of the run loop. The main window is
 * created first, then the set-up step runs once, and the process exits with code zero when the
 * last window closes. Fatal errors escape runOn as FatalError, whether they come from window
 * creation or from the set-up step. Each test starts from a default Builder and the same startup
 * context, built over an empty asset table.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "context/build_startup_context.hpp"
#include "shell/app/app.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/app/run.hpp"
#include "tests/support/fake_platform.hpp"

namespace {

using test_support::FakePlatform;

shell::StartupContext context() {
  return tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
}

TEST(RunLoop, CreatesTheWindowThenRunsSetUpOnceAndExitsWithZeroWhenTheLastWindowCloses) {
  // EXPECT_EXIT runs the block in a child process because the run ends the process. The record and
  // the counter are static so the atexit handler can still read them after the loop exits, and it
  // prints them for the regex to match.
  EXPECT_EXIT(
      {
        static FakePlatform::Record record;
        auto platform = std::make_unique<FakePlatform>(record);
        platform->onIterate = [](FakePlatform& self, int iteration) {
          // On the fiftieth iteration the fake destroys window 1, the only window, and that should
          // end the loop with exit code zero.
          if (iteration == 50) self.destroyWindow(1);
        };
        static int setups = 0;
        shell::Builder builder = shell::Builder::withDefaults();
        builder.setSetup([](shell::App& app) {
          ++setups;
          // The windows exist when the set-up step runs.
          if (!app.getWebviewWindow("main")) return shell::Status(shell::Error{"x", "no window"});
          return shell::success();
        });
        std::atexit([] {
          // The regex pins this line exactly: one window created, one set-up run, and the created
          // window's URL.
          std::fprintf(stderr, "created=%zu setups=%d url=%s\n", record.created.size(), setups,
                       record.created.at(0).url.c_str());
        });
        (void)shell::runOn(std::move(platform), std::move(builder), context());
      },
      ::testing::ExitedWithCode(0), "^created=1 setups=1 url=http://localhost:5173/\n$");
}

TEST(RunLoop, AFatalErrorInsideTheLoopUnwindsOutOfTheRun) {
  FakePlatform::Record record;
  shell::Builder builder = shell::Builder::withDefaults();
  // shell::fail throws, so the lambda never returns a Status, and the throw happens inside the
  // loop's dispatch.
  builder.setSetup([](shell::App&) -> shell::Status { shell::fail("set-up broke"); });
  try {
    (void)shell::runOn(std::make_unique<FakePlatform>(record), std::move(builder), context());
    FAIL() << "the run returned";
  } catch (const shell::FatalError& error) {
    EXPECT_EQ(error.message(), "set-up broke");
  }
  // Raised again right after the dispatch that caught it.
  EXPECT_EQ(record.iterations, 1);
}

TEST(RunLoop, AFailedWindowCreationIsFatalAndSkipsTheSetUpStep) {
  FakePlatform::Record record;
  auto platform = std::make_unique<FakePlatform>(record);
  // failCreate makes the fake's window creation fail, so runOn must stop before it reaches the
  // set-up step.
  platform->failCreate = true;
  bool setupRan = false;
  shell::Builder builder = shell::Builder::withDefaults();
  builder.setSetup([&](shell::App&) {
    setupRan = true;
    return shell::success();
  });
  try {
    (void)shell::runOn(std::move(platform), std::move(builder), context());
    FAIL() << "the run returned";
  } catch (const shell::FatalError& error) {
    // Only a substring is checked, so the message may carry further detail around the window
    // label.
    EXPECT_NE(error.message().find("failed to create window 'main'"), std::string::npos);
  }
  EXPECT_FALSE(setupRan);
}

TEST(RunLoop, AnErrorFromTheSetUpStepIsFatal) {
  FakePlatform::Record record;
  shell::Builder builder = shell::Builder::withDefaults();
  // A set-up step that returns an error Status, rather than throwing, is still turned into a
  // FatalError by runOn.
  builder.setSetup([](shell::App&) { return shell::Status(shell::Error{"Oops", "bad"}); });
  EXPECT_THROW(
      (void)shell::runOn(std::make_unique<FakePlatform>(record), std::move(builder), context()),
      shell::FatalError);
}

}  // namespace
