/*
 * Tests the application's set-up hook and the builder's set-up slot against a fake platform. The
 * fixture assembles an App around a FakePlatform whose Record collects the titles the platform was
 * asked to set. Each test registers windows by id, label and web-view labels before it calls
 * tolvark::SetupHook. The hook needs a window labelled "main" whose only web view is "main". It
 * sets that window's title, and otherwise it raises a fatal error.
 */
#include <gtest/gtest.h>

#include <thread>

#include "shell/app/app.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/runtime/fatal.hpp"
#include "src/lib.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/test_app.hpp"

namespace {

using test_support::FakePlatform;

struct HookFixture : ::testing::Test {
  FakePlatform::Record record;
  shell::App app = test_support::assembleApp({.platform = std::make_unique<FakePlatform>(record)});
  // Points at the fake the App was assembled with, so tests can drive its iterations and switch on
  // its failures.
  FakePlatform* platform = &static_cast<FakePlatform&>(app.platform());

  void addWindow(shell::backend::WindowId id, std::string label,
                 std::vector<std::string> webviews) {
    app.windows().add(id, {std::move(label), std::move(webviews)});
  }
};

TEST_F(HookFixture, SetsTheMainWindowTitleToTheProductName) {
  addWindow(1, "main", {"main"});
  EXPECT_TRUE(tolvark::SetupHook(app).ok());
  EXPECT_EQ(record.titles, std::vector<std::string>{"Tolvark"});
}

TEST_F(HookFixture, ATitleSetFromAnotherThreadWaitsForTheLoop) {
  addWindow(1, "main", {"main"});
  auto main = app.getWebviewWindow("main");
  ASSERT_TRUE(main.has_value());
  // setTitle from a thread other than the loop's succeeds but only posts the change. The record
  // stays empty until the fake's next iterate runs it.
  std::thread other([&] { EXPECT_TRUE(main->window.setTitle("Posted").ok()); });
  other.join();
  EXPECT_TRUE(record.titles.empty());
  platform->iterate();
  EXPECT_EQ(record.titles, std::vector<std::string>{"Posted"});
}

TEST_F(HookFixture, AFailingTitleChangeIsIgnored) {
  addWindow(1, "main", {"main"});
  platform->failTitles = true;
  EXPECT_TRUE(tolvark::SetupHook(app).ok());
  // The title request still reaches the fake once, and its failure does not make the hook fail.
  EXPECT_EQ(record.titles.size(), 1u);
}

// Without a web-view window labelled "main" the hook raises the absent-value
// error at its own position.
TEST_F(HookFixture, WithoutAMainWebviewWindowTheHookIsFatal) {
  struct Case {
    const char* what;
    std::string windowLabel;
    std::vector<std::string> webviews;
  };
  for (const Case& c : {Case{"no window", "", {}}, Case{"other label", "other", {"other"}},
                        Case{"foreign web view", "main", {"main", "side"}},
                        Case{"case differs", "Main", {"Main"}}}) {
    // Each case starts with no window 1, so the window from the previous case cannot leak into
    // this one.
    app.windows().remove(1);
    if (!c.windowLabel.empty()) addWindow(1, c.windowLabel, c.webviews);
    try {
      (void)tolvark::SetupHook(app);
      ADD_FAILURE() << c.what << ": the hook returned";
    } catch (const shell::FatalError& error) {
      EXPECT_EQ(error.message(), shell::kRequiredValueAbsent) << c.what;
      // where() reports the hook's own source file, so the error points at the hook rather than at
      // the helper that raised it.
      EXPECT_STREQ(error.where().file_name(), "src/lib.cpp") << c.what;
    }
  }
  EXPECT_TRUE(record.titles.empty());
}

TEST(Builder, TheSetUpStepLeavesItsSlotWhenTaken) {
  shell::Builder builder = shell::Builder::withDefaults();
  builder.setSetup(tolvark::SetupHook);
  // takeSetup moves the step out of the builder, so a second take finds the slot empty.
  EXPECT_TRUE(static_cast<bool>(builder.takeSetup()));
  EXPECT_FALSE(static_cast<bool>(builder.takeSetup()));
}

}  // namespace
