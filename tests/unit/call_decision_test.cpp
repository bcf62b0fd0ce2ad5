/*
 * Checks decideCall, which routes an incoming call to a plugin, to the application's own commands,
 * to the channel fetch, or to a refusal with a message. Most cases use the access gate from the
 * application's startup context, built once. Origins are settled from a header against the app
 * protocol and the development URL. Each table row gives the expected route, plugin, command and
 * refusal text. A hand-built gate covers grants that the application's table never makes.
 */
#include "shell/acl/call_decision.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "context/build_startup_context.hpp"
#include "shell/runtime/fatal.hpp"

namespace {

using Route = shell::CallDecision::Route;

// The plugins the shell registers: no tray.
bool registered(std::string_view plugin) {
  // tray is absent from this list, so a plugin:tray call is refused as an unknown plugin before
  // any access check.
  static const std::vector<std::string_view> plugins = {
      "path", "event", "window", "webview", "app", "resources", "image", "menu", "__channel__"};
  return std::find(plugins.begin(), plugins.end(), plugin) != plugins.end();
}

const shell::AccessGate& gate() {
  static const shell::StartupContext context =
      tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  return context.accessGate;
}

shell::Origin originOf(std::optional<std::string_view> header) {
  // Both addresses are parsed once. A header is settled against them, and std::nullopt stands for
  // a call with no origin header.
  static const shell::Url appProtocol = shell::require(shell::parseUrl("tolvark://localhost"));
  static const std::optional<shell::Url> appUrl =
      shell::require(shell::parseUrl("http://localhost:5173/"));
  return shell::settleOrigin(header, appProtocol, appUrl, {});
}

struct CallCase {
  std::string_view fullName;
  std::string_view window;
  std::optional<std::string_view> origin;
  Route route;
  std::string plugin = {};
  std::string command = {};
  std::string refusal = {};
};

constexpr std::string_view kDev = "http://localhost:5173";

TEST(CallDecisionTest, DecidesCallsAsTheGrantTableSays) {
  const std::string notAllowedTitle = "Command plugin:window|title not allowed by ACL";
  // Fields are full name, window, origin, route, plugin, command and refusal; trailing fields left
  // out default to empty. The rows show that window labels must match exactly ("Main" and "main2"
  // fail), that origin scheme, host and port must all match, and that the channel fetch passes
  // from any window or origin.
  const CallCase cases[] = {
      {"plugin:window|title", "main", kDev, Route::Plugin, "window", "title"},
      {"plugin:window|title", "main", "tolvark://localhost", Route::Plugin, "window", "title"},
      {"plugin:app|toolkit_version", "main", kDev, Route::Plugin, "app", "toolkit_version"},
      {"plugin:window|internal_toggle_maximize", "main", kDev, Route::Plugin, "window",
       "internal_toggle_maximize"},
      {"plugin:window|set_title", "main", kDev, Route::Refused, "", "",
       "Command plugin:window|set_title not allowed by ACL"},
      {"plugin:window|start_dragging", "main", kDev, Route::Refused, "", "",
       "Command plugin:window|start_dragging not allowed by ACL"},
      {"plugin:window|title", "Main", kDev, Route::Refused, "", "", notAllowedTitle},
      {"plugin:window|title", "main2", kDev, Route::Refused, "", "", notAllowedTitle},
      {"plugin:window|title", "main", "http://127.0.0.1:5173", Route::Refused, "", "",
       notAllowedTitle},
      {"plugin:window|title", "main", "http://localhost:5174", Route::Refused, "", "",
       notAllowedTitle},
      {"plugin:window|title", "main", "https://localhost:5173", Route::Refused, "", "",
       notAllowedTitle},
      {"plugin:window|title", "main", std::nullopt, Route::Refused, "", "", notAllowedTitle},
      {"greet", "main", kDev, Route::ApplicationCommand, "", "greet"},
      {"greet", "other", kDev, Route::ApplicationCommand, "", "greet"},
      {"greet", "main", "http://localhost:5174", Route::Refused, "", "",
       "Command greet not allowed by ACL"},
      {"plugin:tray|new", "main", kDev, Route::Refused, "", "", "plugin tray not found"},
      {shell::kChannelFetchCommand, "main", std::nullopt, Route::ChannelFetch},
      {shell::kChannelFetchCommand, "other", kDev, Route::ChannelFetch},
      {"plugin:window", "main", kDev, Route::Refused, "", "",
       "Command plugin:window not allowed by ACL"},
  };
  for (const CallCase& test : cases) {
    const std::string label = std::string(test.fullName) + " from " + std::string(test.window) +
                              " at " + std::string(test.origin.value_or("(no origin)"));
    // The window label is passed for both window arguments.
    const shell::CallDecision decision = shell::decideCall(
        gate(), test.fullName, test.window, test.window, originOf(test.origin), registered);
    EXPECT_EQ(decision.route, test.route) << label;
    EXPECT_EQ(decision.plugin, test.plugin) << label;
    EXPECT_EQ(decision.command, test.command) << label;
    EXPECT_EQ(decision.refusal, test.refusal) << label;
    if (test.route == Route::Plugin) {
      // For a plugin route, grants must hold a pointer to the first grant stored for that name in
      // the gate's own table; the check is by address, not by equal value.
      const auto& grants = *gate().access().allowed.find(test.fullName);
      EXPECT_EQ(decision.grants, std::vector<const shell::CommandGrant*>{&grants.front()}) << label;
    } else {
      // Refusals, application commands and channel fetches carry no grants.
      EXPECT_TRUE(decision.grants.empty()) << label;
    }
  }
}

// A fixture gate that grants what the application's table never does.
shell::AccessGate gateGranting(std::string_view fullName, bool applicationCommandsControlled) {
  // The single grant allows a local context in windows whose label matches the glob "main".
  shell::ResolvedAccess access;
  shell::CommandGrant grant;
  grant.context = shell::LocalContext{};
  grant.windows.push_back(shell::require(shell::compileGlob("main")));
  std::vector<shell::CommandGrant> grants;
  grants.push_back(std::move(grant));
  (void)access.allowed.insert(std::string(fullName), std::move(grants));
  access.applicationCommandsControlled = applicationCommandsControlled;
  return shell::AccessGate(shell::AccessCatalog{}, std::move(access));
}

TEST(CallDecisionTest, ControlledApplicationCommandsAndMalformedNamesFollowTheGrant) {
  const shell::Origin local = originOf(kDev);
  // With application commands controlled, an application command needs its own grant: granted
  // greet goes through, while wave, which has no grant, is refused by the ACL.
  const shell::AccessGate controlled = gateGranting("greet", true);
  EXPECT_EQ(shell::decideCall(controlled, "greet", "main", "main", local, registered).route,
            Route::ApplicationCommand);
  EXPECT_EQ(shell::decideCall(controlled, "wave", "main", "main", local, registered).refusal,
            "Command wave not allowed by ACL");

  // "plugin:window" has no command part. Even with a grant it is refused as not found, whereas the
  // application's gate above, which has no grant for it, refuses it as not allowed.
  const shell::AccessGate noBar = gateGranting("plugin:window", false);
  const shell::CallDecision decision =
      shell::decideCall(noBar, "plugin:window", "main", "main", local, registered);
  EXPECT_EQ(decision.route, Route::Refused);
  EXPECT_EQ(decision.refusal, "Command plugin:window not found");
}

TEST(CallDecisionTest, CommandNotFoundNamesTheCommand) {
  EXPECT_EQ(shell::commandNotFound("x"), "Command x not found");
}

}  // namespace
