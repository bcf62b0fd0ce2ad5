/*
 * Checks the access catalogue that tolvark::buildAccessCatalog builds against kExpected, which is
 * written out in full. catalog() builds the catalogue once for all tests. For each command,
 * expectedPermissions derives the allow- and deny- permissions the builder must produce. describe
 * turns both these and the built permissions into one-line strings that compare directly, and
 * without lists what either side lacks when they differ. The other tests check that the optional
 * fields stay absent and that the catalogue sources are already in byte order.
 */
#include "context/access_catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "context/catalog_sources.hpp"

namespace {

using Strings = std::vector<std::string>;

const shell::AccessCatalog& catalog() {
  // A function-local static is built on first use and then shared by every test in the file.
  static const shell::AccessCatalog built = tolvark::buildAccessCatalog();
  return built;
}

// One catalogue as it must be: its default set in its own order and its
// commands in byte order. Written out in full, apart from the code that builds
// the catalogues, so that a changed entry anywhere shows.
struct ExpectedCatalogue {
  // The catalogue's key; kExpected must list the keys in the order the built catalogue iterates
  // them, since the first test compares the two lists directly.
  const char* key;
  // Compared as a list, so the order written in the table matters and is not sorted.
  Strings defaultSet;
  // Command names in byte order; expectedPermissions makes two permissions from each. The list is
  // empty for core, whose default set names the other catalogues' default sets.
  Strings commands;
};

// clang-format off
const ExpectedCatalogue kExpected[] = {
    {"core",
     {"core:path:default", "core:event:default", "core:window:default", "core:webview:default",
      "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
      "core:tray:default"},
     {}},
    {"core:app",
     {"allow-version", "allow-name", "allow-toolkit-version", "allow-identifier",
      "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
      "allow-supports-multiple-windows"},
     {"app_hide", "app_show", "bundle_type", "default_window_icon", "fetch_data_store_identifiers",
      "identifier", "name", "register_listener", "remove_data_store", "remove_listener",
      "set_app_theme", "set_dock_visibility", "supports_multiple_windows", "toolkit_version",
      "version"}},
    {"core:event",
     {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"},
     {"emit", "emit_to", "listen", "unlisten"}},
    {"core:image",
     {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba", "allow-size"},
     {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"core:menu",
     {"allow-new", "allow-append", "allow-prepend", "allow-insert", "allow-remove",
      "allow-remove-at", "allow-items", "allow-get", "allow-popup", "allow-create-default",
      "allow-set-as-app-menu", "allow-set-as-window-menu", "allow-text", "allow-set-text",
      "allow-is-enabled", "allow-set-enabled", "allow-set-accelerator",
      "allow-set-as-windows-menu-for-nsapp", "allow-set-as-help-menu-for-nsapp",
      "allow-is-checked", "allow-set-checked", "allow-set-icon"},
     {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
      "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
      "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
      "set_checked", "set_enabled", "set_icon", "set_text", "text"}},
    {"core:path",
     {"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join",
      "allow-dirname", "allow-extname", "allow-basename", "allow-is-absolute"},
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
      "resolve_directory"}},
    {"core:resources",
     {"allow-close"},
     {"close"}},
    {"core:tray",
     {"allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon", "allow-set-menu",
      "allow-set-tooltip", "allow-set-title", "allow-set-visible", "allow-set-temp-dir-path",
      "allow-set-icon-as-template", "allow-set-icon-with-as-template",
      "allow-set-show-menu-on-left-click"},
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
      "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
      "set_title", "set_tooltip", "set_visible"}},
    {"core:webview",
     {"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
      "allow-internal-toggle-devtools"},
     {"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
      "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize",
      "set_webview_background_color", "set_webview_focus", "set_webview_position",
      "set_webview_size", "set_webview_zoom", "webview_close", "webview_hide", "webview_position",
      "webview_show", "webview_size"}},
    {"core:window",
     {"allow-get-all-windows", "allow-scale-factor", "allow-inner-position",
      "allow-outer-position", "allow-inner-size", "allow-outer-size", "allow-is-fullscreen",
      "allow-is-minimized", "allow-is-maximized", "allow-is-focused", "allow-is-decorated",
      "allow-is-resizable", "allow-is-maximizable", "allow-is-minimizable", "allow-is-closable",
      "allow-is-visible", "allow-is-enabled", "allow-title", "allow-current-monitor",
      "allow-primary-monitor", "allow-monitor-from-point", "allow-available-monitors",
      "allow-cursor-position", "allow-theme", "allow-is-always-on-top", "allow-activity-name",
      "allow-scene-identifier", "allow-internal-toggle-maximize"},
     {"activity_name", "available_monitors", "center", "close", "create", "current_monitor",
      "cursor_position", "destroy", "get_all_windows", "hide", "inner_position", "inner_size",
      "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated", "is_enabled",
      "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
      "is_minimized", "is_resizable", "is_visible", "maximize", "minimize", "monitor_from_point",
      "outer_position", "outer_size", "primary_monitor", "request_user_attention", "scale_factor",
      "scene_identifier", "set_always_on_bottom", "set_always_on_top", "set_background_color",
      "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
      "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible",
      "set_decorations", "set_effects", "set_enabled", "set_focus", "set_focusable",
      "set_fullscreen", "set_icon", "set_ignore_cursor_events", "set_max_size", "set_maximizable",
      "set_min_size", "set_minimizable", "set_overlay_icon", "set_position", "set_progress_bar",
      "set_resizable", "set_shadow", "set_simple_fullscreen", "set_size", "set_size_constraints",
      "set_skip_taskbar", "set_theme", "set_title", "set_title_bar_style",
      "set_visible_on_all_workspaces", "show", "start_dragging", "start_resize_dragging", "theme",
      "title", "toggle_maximize", "unmaximize", "unminimize"}},
};
// clang-format on

std::string hyphenated(std::string name) {
  // Command names use underscores and permission identifiers use hyphens, so set_app_theme becomes
  // set-app-theme.
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

std::string joined(const Strings& names) {
  std::string text;
  // Commas go only between names, so {a, b} gives a,b and an empty list gives an empty string.
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

// One line per permission: its identifier and what it allows and denies.
std::string describe(const std::string& identifier, const Strings& allow, const Strings& deny) {
  // Each permission becomes a single string, so one list comparison checks the identifier, allow
  // list and deny list together and a mismatch shows the whole entry.
  return identifier + " allows [" + joined(allow) + "] denies [" + joined(deny) + "]";
}

// Every "allow-" entry in the commands' byte order, then every "deny-" entry.
Strings expectedPermissions(const Strings& commands) {
  Strings lines;
  for (const std::string& command : commands)
    lines.push_back(describe("allow-" + hyphenated(command), {command}, {}));
  for (const std::string& command : commands)
    lines.push_back(describe("deny-" + hyphenated(command), {}, {command}));
  return lines;
}

// The lines of `lines` that `other` lacks (long lists print only in part).
Strings without(const Strings& lines, const Strings& other) {
  Strings left;
  for (const std::string& line : lines)
    if (std::find(other.begin(), other.end(), line) == other.end()) left.push_back(line);
  return left;
}

TEST(AccessCatalogTest, EveryCatalogueHoldsItsWholeDefaultSetAndCommandList) {
  Strings keys;
  // The keys are read in the catalogue's own iteration order. ASSERT stops the test before the
  // lookups below could dereference a find that came back empty.
  for (const auto& entry : catalog()) keys.push_back(entry.first);
  Strings expectedKeys;
  for (const ExpectedCatalogue& expected : kExpected) expectedKeys.push_back(expected.key);
  ASSERT_EQ(keys, expectedKeys);

  for (const ExpectedCatalogue& expected : kExpected) {
    // Every failure in this iteration is tagged with the catalogue's key.
    SCOPED_TRACE(expected.key);
    // The key check above guarantees that find succeeds for every expected key.
    const shell::PermissionCatalog& built = *catalog().find(expected.key);
    // This is asserted because the next line reads through defaultSet.
    ASSERT_TRUE(built.defaultSet.has_value());
    EXPECT_EQ(built.defaultSet->permissions, expected.defaultSet);
    Strings permissions;
    // Read in the built map's iteration order, which must match the allow-then-deny order of
    // expectedPermissions.
    for (const auto& [identifier, entry] : built.permissions)
      permissions.push_back(describe(identifier, entry.commands.allow, entry.commands.deny));
    const Strings wanted = expectedPermissions(expected.commands);
    // When the lists differ, the message names the lines each side lacks rather than only showing
    // the two vectors.
    EXPECT_EQ(permissions, wanted) << "missing: " << joined(without(wanted, permissions))
                                   << "\nnot expected: " << joined(without(permissions, wanted));
  }
}

// Absent and empty differ: a default set's description is present and empty,
// every optional field of a permission is absent.
TEST(AccessCatalogTest, DefaultSetsAreNamedDefaultAndOptionalFieldsAreAbsent) {
  // This runs over every built catalogue, including any key that kExpected lacks.
  for (const auto& [key, entry] : catalog()) {
    EXPECT_FALSE(entry.globalScopeSchema.has_value()) << key;
    EXPECT_TRUE(entry.permissionSets.empty()) << key;
    EXPECT_EQ(entry.defaultSet->identifier, "default") << key;
    EXPECT_EQ(entry.defaultSet->description, "") << key;
    for (const auto& [identifier, permission] : entry.permissions) {
      // Each permission's own identifier must equal its map key.
      EXPECT_EQ(permission.identifier, identifier);
      EXPECT_FALSE(permission.description.has_value()) << identifier;
      EXPECT_FALSE(permission.scope.allow.has_value()) << identifier;
      EXPECT_FALSE(permission.scope.deny.has_value()) << identifier;
      EXPECT_FALSE(permission.platforms.has_value()) << identifier;
      EXPECT_FALSE(permission.version.has_value()) << identifier;
    }
  }
}

TEST(AccessCatalogTest, SourcesListKeysAndCommandsInByteOrder) {
  const auto sources = tolvark::catalogSources();
  // Only keys are compared, by projecting each source to its key under shell::ByteOrder.
  EXPECT_TRUE(std::ranges::is_sorted(sources, shell::ByteOrder{}, &tolvark::CatalogSource::key));
  for (const tolvark::CatalogSource& source : sources) {
    // adjacent_find with the negated order finds the first pair whose first command doesn't come
    // strictly before the second. A duplicate therefore fails as well: {emit, emit, listen} stops
    // at the first pair.
    EXPECT_TRUE(std::ranges::adjacent_find(source.commands, std::not_fn(shell::ByteOrder{})) ==
                source.commands.end())
        << source.key;
  }
}

}  // namespace
