/*
 * Tests shell::AccessGate with one fixture. fixtureGate gives one command three grants and one
 * denial: a local grant by window pattern, a remote grant by URL pattern and window, a local grant
 * by web view pattern, and a local denial of window w2. It also adds two command scope ids. For
 * each query case, the expected results are pointers into the gate's own grant list, so the test
 * checks both which grants match and that the gate returns its stored grants in list order. The
 * other tests cover moving a gate and a default gate.
 */
#include "shell/acl/access_gate.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include "shell/runtime/fatal.hpp"
#include "shell/app/startup_context.hpp"

namespace {

// The gate can only be moved; the second test moves one.
static_assert(!std::is_copy_constructible_v<shell::AccessGate>);
static_assert(std::is_move_constructible_v<shell::AccessGate>);
static_assert(std::is_default_constructible_v<shell::StartupContext>);

std::vector<shell::GlobPattern> patterns(std::initializer_list<const char*> sources) {
  std::vector<shell::GlobPattern> compiled;
  for (const char* source : sources) compiled.push_back(shell::require(shell::compileGlob(source)));
  return compiled;
}

shell::CommandGrant localGrant(std::initializer_list<const char*> windows,
                               std::initializer_list<const char*> webviews = {}) {
  shell::CommandGrant grant;
  // A local context: as the query cases show, the grant never matches a remote origin.
  grant.context = shell::LocalContext{};
  grant.windows = patterns(windows);
  grant.webviews = patterns(webviews);
  return grant;
}

shell::CommandGrant remoteGrant(const char* url, std::initializer_list<const char*> windows) {
  shell::CommandGrant grant;
  // A remote context holds the URL pattern that a calling origin must match.
  grant.context = shell::RemoteContext{
      std::make_shared<const shell::GlobPattern>(shell::require(shell::compileGlob(url)))};
  grant.windows = patterns(windows);
  return grant;
}

constexpr const char* kCommand = "plugin:x|run";

// Three grants of one command, one denial, two command scopes.
shell::AccessGate fixtureGate() {
  shell::ResolvedAccess access;
  std::vector<shell::CommandGrant> allowed;
  allowed.push_back(localGrant({"w*"}));
  allowed.push_back(remoteGrant("https://*.example.com/*", {"main"}));
  allowed.push_back(localGrant({}, {"view-[0-9]"}));
  (void)access.allowed.insert(kCommand, std::move(allowed));
  std::vector<shell::CommandGrant> denied;
  // The denial of w2 outweighs both grant 0 and grant 2: the denied-window case expects no grants
  // even though view-3 matches grant 2.
  denied.push_back(localGrant({"w2"}));
  (void)access.denied.insert(kCommand, std::move(denied));
  // Two scope ids, each with an empty scope; the constructor test expects one state store for
  // each.
  access.commandScopes[7] = {};
  access.commandScopes[9] = {};
  // The catalogue is empty, so the gate is built from the resolved access alone.
  return shell::AccessGate(shell::AccessCatalog{}, std::move(access));
}

shell::Origin remoteAt(const char* url) {
  return shell::Origin::remote(shell::require(shell::parseUrl(url)));
}

struct QueryCase {
  const char* name;
  const char* fullName;
  const char* window;
  const char* webview;
  shell::Origin origin;
  // Expected grants are given as indices and turned into pointers into the gate's list before
  // comparing.
  std::vector<std::size_t> grants;  // indices into the command's list
};

TEST(AccessGateTest, QueryGivesTheMatchingGrantsInListOrder) {
  const shell::AccessGate gate = fixtureGate();
  // Expected results are addresses within this stored list, so the gate must return pointers to
  // its own grants, not to copies.
  const std::vector<shell::CommandGrant>& list = *gate.access().allowed.find(kCommand);
  // w1 matches w* and view-3 matches view-[0-9], giving {0, 2}. example.org doesn't match
  // *.example.com, and a default-constructed Origin gets no grant.
  const QueryCase cases[] = {
      {"window label", kCommand, "w1", "other", shell::Origin::local(), {0}},
      {"window and web view", kCommand, "w1", "view-3", shell::Origin::local(), {0, 2}},
      {"web view label only", kCommand, "other", "view-3", shell::Origin::local(), {2}},
      {"denied window", kCommand, "w2", "view-3", shell::Origin::local(), {}},
      {"remote match", kCommand, "main", "main", remoteAt("https://a.example.com"), {1}},
      {"remote elsewhere", kCommand, "main", "main", remoteAt("https://example.org"), {}},
      {"remote grant, local call", kCommand, "main", "main", shell::Origin::local(), {}},
      {"local grant, remote call", kCommand, "w1", "w1", remoteAt("https://a.example.com"), {}},
      {"remote without address", kCommand, "main", "main", shell::Origin{}, {}},
      {"other command", "plugin:x|walk", "w1", "w1", shell::Origin::local(), {}},
  };
  for (const QueryCase& test : cases) {
    std::vector<const shell::CommandGrant*> expected;
    for (std::size_t index : test.grants) expected.push_back(&list[index]);
    EXPECT_EQ(gate.resolveAccess(test.fullName, test.window, test.webview, test.origin), expected)
        << test.name;
  }
}

TEST(AccessGateTest, ConstructorAddsOneStateStorePerCommandScope) {
  const shell::AccessGate gate = fixtureGate();
  std::vector<std::uint64_t> keys;
  for (const auto& entry : gate.commandScopeState()) keys.push_back(entry.first);
  // The keys come back as 7 and then 9, the order in which they are expected.
  EXPECT_EQ(keys, (std::vector<std::uint64_t>{7, 9}));
  EXPECT_TRUE(gate.globalScopeState().values.empty());

  shell::AccessGate source = fixtureGate();
  // A gate moved from a fresh fixture keeps its one command and its two scope stores.
  const shell::AccessGate target(std::move(source));
  EXPECT_EQ(target.access().allowed.size(), 1u);
  EXPECT_EQ(target.commandScopeState().size(), 2u);
}

TEST(AccessGateTest, DefaultGateGrantsNothing) {
  const shell::AccessGate gate;
  EXPECT_TRUE(gate.resolveAccess(kCommand, "main", "main", shell::Origin::local()).empty());
  EXPECT_FALSE(gate.applicationCommandsControlled());
  EXPECT_TRUE(gate.globalScopeState().values.empty());
}

}  // namespace
