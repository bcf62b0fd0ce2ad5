#include "context/access_catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "context/catalog_sources.hpp"

namespace {

using Strings = std::vector<std::string>;

const shell::AccessCatalog& catalog() {
  static const shell::AccessCatalog built = tolvark::buildAccessCatalog();
  return built;
}

const shell::PermissionCatalog& catalogue(std::string_view key) {
  const shell::PermissionCatalog* found = catalog().find(key);
  if (found == nullptr) throw std::runtime_error("no catalogue " + std::string(key));
  return *found;
}

template <class Value>
std::size_t keyIndex(const shell::OrderedMap<Value>& map, std::string_view key) {
  std::size_t index = 0;
  for (const auto& entry : map) {
    if (entry.first == key) return index;
    ++index;
  }
  throw std::runtime_error("no key " + std::string(key));
}

struct CatalogueCounts {
  const char* key;
  std::size_t references;
  std::size_t commands;
  std::size_t permissions;
};

TEST(AccessCatalogTest, HoldsTheTenCataloguesInKeyOrderWithTheirCounts) {
  const CatalogueCounts expected[] = {
      {"core", 9, 0, 0},           {"core:app", 8, 15, 30},
      {"core:event", 4, 4, 8},     {"core:image", 5, 5, 10},
      {"core:menu", 22, 22, 44},   {"core:path", 8, 8, 16},
      {"core:resources", 1, 1, 2}, {"core:tray", 12, 12, 24},
      {"core:webview", 4, 18, 36}, {"core:window", 28, 78, 156},
  };
  ASSERT_EQ(catalog().size(), std::size(expected));
  std::size_t index = 0;
  for (const auto& [key, entry] : catalog()) {
    const CatalogueCounts& counts = expected[index++];
    EXPECT_EQ(key, counts.key);
    ASSERT_TRUE(entry.defaultSet.has_value()) << key;
    EXPECT_EQ(entry.defaultSet->permissions.size(), counts.references) << key;
    EXPECT_EQ(entry.permissions.size(), counts.permissions) << key;
    std::set<std::string> commands;
    for (const auto& permission : entry.permissions)
      commands.insert(permission.second.commands.allow.begin(),
                      permission.second.commands.allow.end());
    EXPECT_EQ(commands.size(), counts.commands) << key;
  }
}

TEST(AccessCatalogTest, EveryPermissionAllowsOrDeniesExactlyItsOneCommand) {
  for (const auto& [key, entry] : catalog()) {
    EXPECT_FALSE(entry.globalScopeSchema.has_value()) << key;
    EXPECT_TRUE(entry.permissionSets.empty()) << key;
    EXPECT_EQ(entry.defaultSet->identifier, "default") << key;
    EXPECT_EQ(entry.defaultSet->description, "") << key;
    for (const auto& [identifier, permission] : entry.permissions) {
      EXPECT_EQ(permission.identifier, identifier);
      const bool allows = identifier.starts_with("allow-");
      const Strings& used = allows ? permission.commands.allow : permission.commands.deny;
      const Strings& unused = allows ? permission.commands.deny : permission.commands.allow;
      ASSERT_EQ(used.size(), 1u) << identifier;
      EXPECT_TRUE(unused.empty()) << identifier;
      std::string hyphenated = used.front();
      std::replace(hyphenated.begin(), hyphenated.end(), '_', '-');
      EXPECT_EQ(identifier, (allows ? "allow-" : "deny-") + hyphenated);
      EXPECT_EQ(identifier.find('_'), std::string::npos) << identifier;
      EXPECT_FALSE(permission.description.has_value()) << identifier;
      EXPECT_FALSE(permission.scope.allow.has_value()) << identifier;
      EXPECT_FALSE(permission.scope.deny.has_value()) << identifier;
      EXPECT_FALSE(permission.platforms.has_value()) << identifier;
      EXPECT_FALSE(permission.version.has_value()) << identifier;
    }
  }
}

struct EntryCase {
  const char* catalogue;
  const char* identifier;
  Strings allow;
  Strings deny;
};

TEST(AccessCatalogTest, NamedEntriesAllowAndDenyTheirCommand) {
  const EntryCase cases[] = {
      {"core:app", "allow-app-hide", {"app_hide"}, {}},
      {"core:app", "deny-app-hide", {}, {"app_hide"}},
      {"core:app", "allow-toolkit-version", {"toolkit_version"}, {}},
      {"core:menu", "allow-remove-at", {"remove_at"}, {}},
      {"core:menu", "deny-remove-at", {}, {"remove_at"}},
      {"core:tray", "allow-set-icon-with-as-template", {"set_icon_with_as_template"}, {}},
      {"core:webview", "deny-print", {}, {"print"}},
      {"core:window", "allow-set-title", {"set_title"}, {}},
      {"core:window", "deny-toggle-maximize", {}, {"toggle_maximize"}},
  };
  for (const EntryCase& test : cases) {
    const shell::PermissionEntry* entry =
        catalogue(test.catalogue).permissions.find(test.identifier);
    ASSERT_NE(entry, nullptr) << test.identifier;
    EXPECT_EQ(entry->commands.allow, test.allow) << test.identifier;
    EXPECT_EQ(entry->commands.deny, test.deny) << test.identifier;
  }
}

TEST(AccessCatalogTest, IdentifiersWithUnderscoresNameNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"core:event", "allow-emit_to"},
      {"core:menu", "allow-remove_at"},
      {"core:path", "allow-resolve_directory"},
      {"core:tray", "deny-get_by_id"},
      {"core:webview", "allow-internal_toggle_devtools"},
      {"core", "allow-version"},
  };
  for (const auto& [key, identifier] : cases)
    EXPECT_EQ(catalogue(key).permissions.find(identifier), nullptr) << identifier;
  EXPECT_NE(catalogue("core:event").permissions.find("allow-emit-to"), nullptr);
}

TEST(AccessCatalogTest, PermissionsFollowByteOrderAllowBeforeDeny) {
  struct Pair {
    const char* catalogue;
    const char* before;
    const char* after;
  };
  const Pair cases[] = {
      {"core:event", "allow-emit", "allow-emit-to"},
      {"core:app", "allow-remove-data-store", "allow-remove-listener"},
      {"core:app", "allow-app-hide", "allow-app-show"},
      {"core:app", "allow-supports-multiple-windows", "allow-toolkit-version"},
      {"core:app", "allow-toolkit-version", "allow-version"},
      {"core:app", "allow-version", "deny-app-hide"},
      {"core:menu", "allow-set-as-window-menu", "allow-set-as-windows-menu-for-nsapp"},
      {"core:menu", "allow-is-enabled", "allow-items"},
      {"core:path", "allow-resolve", "allow-resolve-directory"},
      {"core:tray", "allow-set-icon", "allow-set-icon-as-template"},
      {"core:tray", "allow-set-icon-as-template", "allow-set-icon-with-as-template"},
      {"core:webview", "allow-create-webview", "allow-create-webview-window"},
      {"core:window", "allow-set-max-size", "allow-set-maximizable"},
      {"core:window", "allow-is-maximizable", "allow-is-maximized"},
      {"core:window", "deny-set-title", "deny-set-title-bar-style"},
  };
  for (const Pair& pair : cases) {
    const auto& permissions = catalogue(pair.catalogue).permissions;
    EXPECT_LT(keyIndex(permissions, pair.before), keyIndex(permissions, pair.after))
        << pair.before << " / " << pair.after;
  }
  EXPECT_LT(keyIndex(catalog(), "core:path"), keyIndex(catalog(), "core:resources"));
  EXPECT_LT(keyIndex(catalog(), "core:resources"), keyIndex(catalog(), "core:tray"));
}

TEST(AccessCatalogTest, SourcesListKeysAndCommandsInByteOrder) {
  const auto sources = tolvark::catalogSources();
  EXPECT_TRUE(std::ranges::is_sorted(sources, shell::ByteOrder{}, &tolvark::CatalogSource::key));
  for (const tolvark::CatalogSource& source : sources) {
    EXPECT_TRUE(std::ranges::adjacent_find(source.commands, std::not_fn(shell::ByteOrder{})) ==
                source.commands.end())
        << source.key;
  }
}

TEST(AccessCatalogTest, DefaultSetsKeepTheirOwnOrder) {
  struct Ends {
    const char* catalogue;
    const char* first;
    const char* last;
  };
  const Ends cases[] = {
      {"core", "core:path:default", "core:tray:default"},
      {"core:app", "allow-version", "allow-supports-multiple-windows"},
      {"core:event", "allow-listen", "allow-emit-to"},
      {"core:image", "allow-new", "allow-size"},
      {"core:menu", "allow-new", "allow-set-icon"},
      {"core:path", "allow-resolve-directory", "allow-is-absolute"},
      {"core:tray", "allow-new", "allow-set-show-menu-on-left-click"},
      {"core:webview", "allow-get-all-webviews", "allow-internal-toggle-devtools"},
      {"core:window", "allow-get-all-windows", "allow-internal-toggle-maximize"},
  };
  for (const Ends& ends : cases) {
    const Strings& references = catalogue(ends.catalogue).defaultSet->permissions;
    EXPECT_EQ(references.front(), ends.first) << ends.catalogue;
    EXPECT_EQ(references.back(), ends.last) << ends.catalogue;
  }
  EXPECT_EQ(catalogue("core:app").defaultSet->permissions[2], "allow-toolkit-version");
}

}  // namespace
