/*
 * Tests the window and web-view plugins through the same serve path a page's call takes, against a
 * fake platform. The fixture registers two windows in the App's registry and fills the fake's
 * per-id window data, its monitors and its cursor. call sends a command with JSON arguments, and
 * value and error unwrap the outcome the test expects. Commands act on the calling window, main,
 * unless a label argument names another window, and a label must match a registered one whole.
 * Every granted window and webview command must succeed, and any other name answers command not
 * found.
 */
#include "shell/plugins/window_plugin.hpp"

#include <gtest/gtest.h>

#include "context/granted_commands.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/plugins/drag_region_script.hpp"
#include "shell/plugins/webview_plugin.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/plugin_fixture.hpp"

namespace {

using nlohmann::json;
using shell::backend::Monitor;
using shell::backend::WindowState;
using test_support::FakePlatform;

// Builds a monitor at scale 2 whose work area leaves out a 20-pixel strip at the top. For the left
// monitor that gives position (0, 20) and size 1920 by 1060.
Monitor monitor(std::string name, int x, int y, unsigned width, unsigned height) {
  Monitor m;
  m.name = std::move(name);
  m.position = {x, y};
  m.size = {width, height};
  m.scaleFactor = 2;
  m.workArea = {{x, y + 20}, {width, height - 20}};
  return m;
}

// Two windows: "main" (the caller, id 1) and "second" (id 2), each with a web
// view of its own label; two monitors side by side.
struct WindowPluginFixture : ::testing::Test {
  FakePlatform::Record record;
  shell::App app = test_support::assembleApp({.platform = std::make_unique<FakePlatform>(record)});
  FakePlatform* platform = &static_cast<FakePlatform&>(app.platform());
  // Keeps pointers to the two plugins, found by name in the App's dispatch, so tests can call them
  // directly.
  shell::Plugin* window = shell::CallDispatch(app).plugins().find("window");
  shell::Plugin* webview = shell::CallDispatch(app).plugins().find("webview");

  void SetUp() override {
    app.windows().add(1, {"main", {"main"}});
    app.windows().add(2, {"second", {"second"}});

    // windowData is keyed by the same ids as the registry, so id 1 backs main and id 2 backs
    // second.
    auto& main = platform->windowData[1];
    main.title = "Tolvark";
    main.scaleFactor = 2;
    main.innerSize = {2048, 1536};
    main.outerPosition = {10, 20};
    // Resizable and Maximizable are the states internal_toggle_maximize needs; Visible backs
    // is_visible.
    main.states = {WindowState::Resizable, WindowState::Maximizable, WindowState::Visible};
    main.theme = shell::Theme::kDark;
    main.webviewSize = {2048, 1536};
    auto& second = platform->windowData[2];
    second.title = "Other";
    second.webviewPosition = {0, 40};
    // The monitors sit side by side: left covers x 0 to 1920, and right starts at x 1920 and is
    // 1280 by 1024.
    platform->monitors = {monitor("left", 0, 0, 1920, 1080), monitor("right", 1920, 0, 1280, 1024)};
    platform->cursor = {300, 400};
  }

  shell::CommandResult call(shell::Plugin& plugin, std::string command,
                            json args = json::object()) {
    // Passes the plugin's registered name to test_support::servePluginCall, so the call is routed
    // like a page's call.
    return test_support::servePluginCall(app, std::string(plugin.name()), std::move(command),
                                         std::move(args));
  }

  // The answer of a command that must succeed.
  json value(shell::Plugin& plugin, std::string command, json args = json::object()) {
    auto result = call(plugin, command, std::move(args));
    if (!result.ok()) {
      ADD_FAILURE() << command << " failed: " << result.error().detail;
      // After recording the failure it returns null JSON, so the caller's own expectation still
      // runs and reports.
      return {};
    }
    return result.value();
  }

  // The error text of a command that must fail.
  std::string error(shell::Plugin& plugin, std::string command, json args = json::object()) {
    auto result = call(plugin, command, std::move(args));
    if (result.ok()) {
      ADD_FAILURE() << command << " did not fail";
      // After recording the failure it returns an empty string, so the caller's comparison still
      // runs and reports.
      return {};
    }
    return result.error().detail;
  }
};

TEST_F(WindowPluginFixture, WindowQueriesAnswerForTheCallingWindow) {
  struct Case {
    const char* command;
    json expected;
  };
  const Case cases[] = {
      {"title", "Tolvark"},
      {"scale_factor", 2.0},
      {"inner_size", {{"width", 2048}, {"height", 1536}}},
      {"outer_position", {{"x", 10}, {"y", 20}}},
      {"is_resizable", true},
      {"is_maximizable", true},
      {"is_visible", true},
      {"is_fullscreen", false},
      {"is_always_on_top", false},
      {"theme", "dark"},
      {"get_all_windows", {"main", "second"}},
      {"cursor_position", {{"x", 300}, {"y", 400}}},
      {"activity_name", nullptr},
      {"scene_identifier", nullptr},
  };
  // Each query is sent with no label, so it answers for the calling window main; activity_name and
  // scene_identifier answer null.
  for (const auto& c : cases) EXPECT_EQ(value(*window, c.command), c.expected) << c.command;
}

TEST_F(WindowPluginFixture, MonitorsCarryNamePositionSizeScaleAndWorkArea) {
  json left = {
      {"name", "left"},
      {"position", {{"x", 0}, {"y", 0}}},
      {"size", {{"width", 1920}, {"height", 1080}}},
      {"scaleFactor", 2.0},
      {"workArea",
       {{"position", {{"x", 0}, {"y", 20}}}, {"size", {{"width", 1920}, {"height", 1060}}}}}};
  EXPECT_EQ(value(*window, "primary_monitor"), left);
  json all = value(*window, "available_monitors");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], left);
  EXPECT_EQ(all[1]["name"], "right");
  // The fake's window has no monitor; the answer is null, not an error.
  EXPECT_EQ(value(*window, "current_monitor"), nullptr);
  platform->monitors.clear();
  EXPECT_EQ(value(*window, "primary_monitor"), nullptr);
  // With no monitors, primary_monitor answers null while available_monitors answers an empty
  // array.
  EXPECT_EQ(value(*window, "available_monitors"), json::array());
}

TEST_F(WindowPluginFixture, MonitorFromPointFindsTheMonitorThatHoldsThePoint) {
  struct Case {
    double x, y;
    json name;  // null: no monitor
  };
  // The edges show half-open bounds. x 1920 falls in right, not left, while 1919.5 is still in
  // left. x 3200 and y 1024 lie just past right, and y 1080 lies just below left.
  const Case cases[] = {
      {0, 0, "left"},     {1919.5, 1079, "left"}, {1920, 0, "right"}, {3199, 1023, "right"},
      {3200, 0, nullptr}, {1920, 1024, nullptr},  {-1, 10, nullptr},  {100, 1080, nullptr},
  };
  for (const auto& c : cases) {
    json found = value(*window, "monitor_from_point", {{"x", c.x}, {"y", c.y}});
    EXPECT_EQ(found.is_null() ? json() : found["name"], c.name) << c.x << "," << c.y;
  }
}

TEST_F(WindowPluginFixture, MonitorFromPointNeedsTwoNumbers) {
  // The arguments are checked one by one: a missing key and a value that is not a number each give
  // their own message naming the argument.
  EXPECT_EQ(error(*window, "monitor_from_point", {{"x", 1}}), "missing argument `y`");
  EXPECT_EQ(error(*window, "monitor_from_point", {{"x", "1"}, {"y", 2}}),
            "invalid argument `x`: expected a number");
}

TEST_F(WindowPluginFixture, ALabelArgumentChoosesTheWindow) {
  EXPECT_EQ(value(*window, "title", {{"label", "second"}}), "Other");
  // A null label counts as absent, so the calling window answers.
  EXPECT_EQ(value(*window, "title", {{"label", nullptr}}), "Tolvark");
  EXPECT_EQ(error(*window, "title", {{"label", "nope"}}), "window \"nope\" not found");
  // Labels match whole and case-sensitively.
  EXPECT_EQ(error(*window, "is_visible", {{"label", "Main"}}), "window \"Main\" not found");
  EXPECT_EQ(error(*window, "inner_size", {{"label", "mai"}}), "window \"mai\" not found");
  EXPECT_EQ(error(*window, "title", {{"label", 7}}), "invalid argument `label`: expected a string");
  EXPECT_EQ(error(*webview, "webview_size", {{"label", true}}),
            "invalid argument `label`: expected a string");
}

TEST_F(WindowPluginFixture, AWindowThePlatformDoesNotKnowGivesItsError) {
  app.windows().add(3, {"gone", {"gone"}});
  // The registry knows "gone" under id 3, but the platform has no window for that id, so the
  // platform's own error is passed on by both plugins.
  EXPECT_EQ(error(*window, "inner_size", {{"label", "gone"}}), "no such window");
  EXPECT_EQ(error(*webview, "webview_size", {{"label", "gone"}}), "no such window");
}

TEST_F(WindowPluginFixture, ToggleMaximizeActsOnlyOnResizableMaximizableWindows) {
  // The toggle answers null. main starts maximized, so the next toggle restores it.
  EXPECT_EQ(value(*window, "internal_toggle_maximize"), nullptr);
  EXPECT_EQ(value(*window, "is_maximized"), true);
  value(*window, "internal_toggle_maximize");
  EXPECT_EQ(value(*window, "is_maximized"), false);

  for (WindowState missing : {WindowState::Resizable, WindowState::Maximizable}) {
    // Without either state the toggle does nothing and is_maximized stays false. The state is put
    // back before the next round, so only one state is missing at a time.
    platform->windowData[1].states.erase(missing);
    value(*window, "internal_toggle_maximize");
    EXPECT_EQ(value(*window, "is_maximized"), false);
    platform->windowData[1].states.insert(missing);
  }
}

TEST_F(WindowPluginFixture, EveryGrantedWindowAndWebviewCommandIsHandled) {
  std::size_t checked = 0;
  for (const auto& granted : tolvark::grantedCommands()) {
    // Only grants for the window and webview plugins are checked here; grants for other plugins
    // are skipped.
    shell::Plugin* plugin = granted.plugin == "window"    ? window
                            : granted.plugin == "webview" ? webview
                                                          : nullptr;
    if (plugin == nullptr) continue;
    for (std::string_view command : granted.commands) {
      // The arguments of the one command that needs some.
      json args = command == "monitor_from_point" ? json{{"x", 0}, {"y", 0}} : json::object();
      auto result = call(*plugin, std::string(command), args);
      EXPECT_TRUE(result.ok()) << granted.plugin << "|" << command << ": " << result.error().detail;
      ++checked;
    }
  }
  // The total must equal the number of window and webview commands in the grant table, 32 in all.
  EXPECT_EQ(checked, 28u + 4u);
}

TEST_F(WindowPluginFixture, CommandsOutsideTheTablesAreNotHandled) {
  for (const char* command : {"set_title", "start_dragging", "toggle_maximize", "maximize",
                              "create", "", "Title", "title "}) {
    // Names match exactly: a case change, a trailing space or the empty string gives command not
    // found, as does any command outside the tables.
    EXPECT_EQ(error(*window, command), shell::commandNotFound(command));
  }
  for (const char* command : {"create_webview", "set_webview_size", "webview_close", "print"}) {
    EXPECT_EQ(error(*webview, command), shell::commandNotFound(command));
  }
}

TEST_F(WindowPluginFixture, WebviewCommandsAnswerForTheCallingOrNamedWebview) {
  EXPECT_EQ(value(*webview, "get_all_webviews"),
            json::parse(R"([{"label":"main","windowLabel":"main"},
                            {"label":"second","windowLabel":"second"}])"));
  EXPECT_EQ(value(*webview, "webview_size"), json::parse(R"({"width":2048,"height":1536})"));
  EXPECT_EQ(value(*webview, "webview_position", {{"label", "second"}}),
            json::parse(R"({"x":0,"y":40})"));
  // An unknown label names the web view in its error, unlike the window plugin's message.
  EXPECT_EQ(error(*webview, "webview_size", {{"label", "nope"}}), "webview \"nope\" not found");

  EXPECT_EQ(value(*webview, "internal_toggle_devtools"), nullptr);
  value(*webview, "internal_toggle_devtools", {{"label", "second"}});
  // The unlabelled toggle acted on window 1 and the labelled one on window 2, once each.
  EXPECT_EQ(platform->windowData[1].devtoolsToggles, 1);
  EXPECT_EQ(platform->windowData[2].devtoolsToggles, 1);
}

TEST(WindowPluginScripts, TheDragRegionScriptComesWithTheWindowPlugin) {
  auto window = shell::makeWindowPlugin();
  EXPECT_EQ(window->name(), "window");
  EXPECT_EQ(shell::makeWebviewPlugin()->name(), "webview");
  // The window plugin's page scripts are exactly the drag-region script, checked by pointer so it
  // is the shared string; the web-view plugin adds none.
  auto scripts = window->pageScripts();
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].data(), shell::dragRegionScript.data());
  EXPECT_NE(scripts[0].find("data-tolvark-drag-region"), std::string_view::npos);
  EXPECT_TRUE(shell::makeWebviewPlugin()->pageScripts().empty());
}

}  // namespace
