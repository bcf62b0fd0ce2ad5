// The bridge's one path from a decided call to its answer, over every
// command that the grant gives the main window's page.
#include <gtest/gtest.h>

#include "context/command_grant_table.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/bridge/serve_call.hpp"
#include "tests/support/plugin_fixture.hpp"

namespace {

using nlohmann::json;
using test_support::errorOf;

struct ServedCall : test_support::PluginFixture {
  shell::CallDecision decide(const std::string& name) {
    auto registered = [&](std::string_view plugin) {
      return shell::CallDispatch(app).plugins().find(plugin) != nullptr;
    };
    return shell::decideCall(app.context().accessGate, name, "main", "main", shell::Origin::local(),
                             registered);
  }
};

// Every granted command but the tray's, for which the shell has no plugin,
// is served: with no arguments it answers a value or the call's error, never
// "not found" and never a failure of the host.
TEST_F(ServedCall, EveryGrantedPluginCommandAnswersWithAValueOrACallError) {
  std::size_t served = 0;
  for (const auto& [name, grants] : tolvark::buildCommandGrantTable("main")) {
    shell::CallDecision decision = decide(name);
    if (name.starts_with("plugin:tray|")) {
      EXPECT_EQ(shell::bridge::refusalBeforeArguments(shell::CallDispatch(app), decision,
                                                      shell::Origin::local()),
                "plugin tray not found");
      continue;
    }
    ASSERT_EQ(decision.route, shell::CallDecision::Route::Plugin) << name;
    const std::string command = decision.command;
    std::optional<shell::CommandResult> result;
    ASSERT_NO_THROW(result.emplace(
        shell::bridge::serveCall(shell::CallDispatch(app), std::move(decision),
                                 shell::Origin::local(), json::object(), {1, "main", "main"})))
        << name;
    ASSERT_NO_THROW(runPosted()) << name;
    if (!result->ok()) {
      EXPECT_FALSE(result->error().detail.empty()) << name;
      EXPECT_NE(result->error().detail, shell::commandNotFound(command)) << name;
    }
    ++served;
  }
  EXPECT_EQ(served, 80u);
}

TEST_F(ServedCall, TheResourceLimitIsTheCallsErrorNotTheHosts) {
  const json pixel = {{"rgba", {0, 0, 0, 0}}, {"width", 1}, {"height", 1}};
  for (std::size_t i = 0; i < shell::ResourceTable::kMaxOpen; ++i)
    ASSERT_EQ(errorOf(call("image", "new", pixel)), "") << i;
  EXPECT_TRUE(errorOf(call("image", "new", pixel)).starts_with("too many open resources"));
}

}  // namespace
