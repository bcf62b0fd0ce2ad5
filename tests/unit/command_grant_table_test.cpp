/*
 * Checks the command grant table built for the "main" window against the permission catalogues.
 * Its keys must be exactly the full command names the core default set expands to, in byte order,
 * and in the order the granted-command data lists them. Each key carries one local grant to the
 * main window. The startup context's access gate must hold that same table together with the
 * catalogue. A malformed window label pattern in the context constants must end the context build
 * with a fatal error.
 */
#include "context/command_grant_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "context/access_catalog.hpp"
#include "context/build_startup_context.hpp"
#include "context/granted_commands.hpp"
#include "shell/runtime/fatal.hpp"

namespace {

// Built once on first use and shared by every test below, so each test reads the same table.
const shell::CommandGrantTable& table() {
  static const shell::CommandGrantTable built = tolvark::buildCommandGrantTable("main");
  return built;
}

// Collects the keys in the table's own iteration order, which the tests then compare against
// sorted sets and listed data.
std::vector<std::string> tableKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : table()) keys.push_back(entry.first);
  return keys;
}

// Reads a permission reference against the catalogues, as the full names of
// the commands it allows. A reference "<catalogue>:<name>" leaves `within`.
void expand(const shell::AccessCatalog& catalog, std::string within, std::string_view reference,
            std::set<std::string>& names) {
  // Example: "core:window:default" splits at its last colon into catalogue "core:window" and name
  // "default"; "core:default" splits into "core" and "default".
  if (reference.starts_with("core:")) {
    const std::size_t colon = reference.rfind(':');
    within = std::string(reference.substr(0, colon));
    reference = reference.substr(colon + 1);
  }
  const shell::PermissionCatalog* catalogue = catalog.find(within);
  ASSERT_NE(catalogue, nullptr) << within;
  // "default" names the catalogue's default set, and each reference in it is expanded in turn
  // within the same catalogue.
  if (reference == "default") {
    for (const std::string& inner : catalogue->defaultSet->permissions)
      expand(catalog, within, inner, names);
    return;
  }
  const shell::PermissionEntry* entry = catalogue->permissions.find(reference);
  ASSERT_NE(entry, nullptr) << within << " " << reference;
  // A denied command would make the allow list alone an over-count, so every expanded entry must
  // deny nothing.
  EXPECT_TRUE(entry->commands.deny.empty()) << reference;
  // The plugin name is the catalogue name past "core:", so catalogue "core:window" with command
  // "title" yields "plugin:window|title".
  const std::string plugin = within.substr(std::string_view("core:").size());
  for (const std::string& command : entry->commands.allow)
    names.insert("plugin:" + plugin + "|" + command);
}

std::set<std::string> expanded(std::string_view reference) {
  // The catalogue is built once, and expansion starts inside "core" so a bare reference resolves
  // there.
  static const shell::AccessCatalog catalog = tolvark::buildAccessCatalog();
  std::set<std::string> names;
  expand(catalog, "core", reference, names);
  return names;
}

TEST(CommandGrantTableTest, HoldsExactlyWhatTheCoreDefaultSetYields) {
  const std::vector<std::string> keys = tableKeys();
  const std::set<std::string> yielded = expanded("core:default");
  // 92 is the sum of the per-plugin default counts checked in the next test: 8 + 4 + 5 + 22 + 8 +
  // 1 + 12 + 4 + 28.
  EXPECT_EQ(keys.size(), 92u);
  EXPECT_EQ(std::vector<std::string>(yielded.begin(), yielded.end()), keys);
  EXPECT_EQ(keys.front(), "plugin:app|bundle_type");
  EXPECT_EQ(keys.back(), "plugin:window|title");
  // Commands outside the default sets get no key, so a lookup for them gives null.
  for (const char* absent :
       {"plugin:window|set_title", "plugin:window|create", "plugin:webview|create_webview",
        "plugin:app|app_hide", "plugin:window|toggle_maximize", "plugin:window|start_dragging"})
    EXPECT_EQ(table().find(absent), nullptr) << absent;
}

TEST(CommandGrantTableTest, PluginDefaultSetsYieldTheirShareOfCommands) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"core:app:default", 8},   {"core:event:default", 4},   {"core:image:default", 5},
      {"core:menu:default", 22}, {"core:path:default", 8},    {"core:resources:default", 1},
      {"core:tray:default", 12}, {"core:webview:default", 4}, {"core:window:default", 28},
  };
  // Each reference names one plugin catalogue's default set, and its count is that plugin's share
  // of the 92 table keys.
  for (const auto& [reference, count] : cases)
    EXPECT_EQ(expanded(reference).size(), count) << reference;
  EXPECT_EQ(expanded("core:webview:default"),
            (std::set<std::string>{
                "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools",
                "plugin:webview|webview_position", "plugin:webview|webview_size"}));
  EXPECT_TRUE(expanded("core:window:default").contains("plugin:window|internal_toggle_maximize"));
  EXPECT_TRUE(expanded("core:app:default").contains("plugin:app|toolkit_version"));
}

TEST(CommandGrantTableTest, KeysFollowByteOrder) {
  // Each pair must appear in this order. Byte order puts a prefix first ("remove" before
  // "remove_at"). It compares '_' (0x5F) below 's' (0x73), so "window_menu" sorts before
  // "windows_menu". "webview" precedes "window" because 'e' is below 'i'.
  const std::pair<const char*, const char*> cases[] = {
      {"plugin:menu|remove", "plugin:menu|remove_at"},
      {"plugin:menu|set_as_window_menu", "plugin:menu|set_as_windows_menu_for_nsapp"},
      {"plugin:window|is_maximizable", "plugin:window|is_maximized"},
      {"plugin:app|supports_multiple_windows", "plugin:app|toolkit_version"},
      {"plugin:app|toolkit_version", "plugin:app|version"},
      {"plugin:webview|webview_size", "plugin:window|activity_name"},
  };
  const std::vector<std::string> keys = tableKeys();
  auto index = [&](const char* key) { return std::find(keys.begin(), keys.end(), key); };
  for (const auto& [before, after] : cases) {
    ASSERT_NE(index(before), keys.end()) << before;
    ASSERT_NE(index(after), keys.end()) << after;
    EXPECT_LT(index(before), index(after)) << before << " / " << after;
  }
  // The data lists the keys in the order the table holds them, so inserts
  // arrive in ascending order.
  std::vector<std::string> listed;
  // Flattening the groups as "plugin:<plugin>|<command>" must reproduce the table keys exactly,
  // order included.
  for (const tolvark::PluginCommands& group : tolvark::grantedCommands())
    for (std::string_view command : group.commands)
      listed.push_back("plugin:" + std::string(group.plugin) + "|" + std::string(command));
  EXPECT_EQ(listed, keys);
}

TEST(CommandGrantTableTest, EveryKeyHasOneLocalGrantToTheMainWindow) {
  // The "main" given to the build is the one window every grant names, with no web view and no
  // scope.
  for (const auto& [key, grants] : table()) {
    ASSERT_EQ(grants.size(), 1u) << key;
    const shell::CommandGrant& grant = grants.front();
    EXPECT_TRUE(std::holds_alternative<shell::LocalContext>(grant.context)) << key;
    ASSERT_EQ(grant.windows.size(), 1u) << key;
    EXPECT_EQ(grant.windows.front().source(), "main") << key;
    EXPECT_TRUE(grant.webviews.empty()) << key;
    EXPECT_FALSE(grant.scopeId.has_value()) << key;
  }
}

TEST(CommandGrantTableTest, ContextCarriesTheGateBuiltFromCatalogueAndTable) {
  const shell::StartupContext context =
      tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  const shell::AccessGate& gate = context.accessGate;
  // The gate's catalogue must equal a freshly built one and its allowed map must equal the shared
  // table, with nothing denied or scoped.
  EXPECT_EQ(gate.catalog(), tolvark::buildAccessCatalog());
  EXPECT_EQ(gate.access().allowed, table());
  EXPECT_TRUE(gate.access().denied.empty());
  EXPECT_TRUE(gate.access().commandScopes.empty());
  EXPECT_TRUE(gate.access().globalScopes.empty());
  EXPECT_FALSE(gate.applicationCommandsControlled());
  EXPECT_TRUE(gate.commandScopeState().empty());
  EXPECT_TRUE(gate.globalScopeState().values.empty());
}

TEST(CommandGrantTableTest, MalformedWindowLabelPatternIsFatalToTheContextBuild) {
  tolvark::ContextConstants constants;
  // "[main" opens a character class at position 0 that never closes, the same fault the glob tests
  // expect.
  constants.windowLabelPattern = "[main";
  try {
    (void)tolvark::buildStartupContext(tolvark::emptyStaticAssetTable(), constants);
    FAIL() << "the context was built";
  } catch (const shell::FatalError& error) {
    // The fatal message is the required-value error text, then ": ", then the glob error's debug
    // form.
    EXPECT_EQ(error.message(), std::string(shell::kRequiredValueHeldError) +
                                   ": GlobError(\"position 0: unclosed character class\")");
  }
}

}  // namespace
