/*
 * Builds the start-up context from compiled-in parts. The settings come from the development
 * address, the asset table is moved onto the heap, and the package descriptor comes from the
 * version text. An access gate pairs the built catalogues with a grant table for the window-label
 * pattern. Each parse inside is fatal on failure, so a context that is returned is complete.
 */
#include "context/build_startup_context.hpp"

#include <array>

#include "context/access_catalog.hpp"
#include "context/build_app_settings.hpp"
#include "context/command_grant_table.hpp"
#include "context/default_window_icon.hpp"
#include "context/package_descriptor.hpp"
#include "shell/scripts/scripts.hpp"

namespace tolvark {

namespace {

const std::array<std::string_view, 1> kGlobalScripts = {shell::globalApiScript};

}  // namespace

shell::StaticAssetTable emptyStaticAssetTable() { return shell::StaticAssetTable({}, {}, {}); }

shell::StartupContext buildStartupContext(shell::StaticAssetTable assets,
                                          const ContextConstants& constants) {
  shell::StartupContext context;
  context.settings = buildAppSettings(constants.devUrl);
  context.assets = std::make_unique<shell::StaticAssetTable>(std::move(assets));
  context.package = buildPackageDescriptor(constants.version);
  shell::AccessCatalog catalog = buildAccessCatalog();
  shell::ResolvedAccess access;  // no denials, no scopes, application commands uncontrolled
  // Only the allow table is filled and the denied table stays empty, so resolveAccess never
  // refuses a call through a denial here.
  access.allowed = buildCommandGrantTable(constants.windowLabelPattern);
  context.accessGate = shell::AccessGate(std::move(catalog), std::move(access));
  context.appIconBytes = std::nullopt;
  context.defaultWindowIcon = defaultWindowIcon();
  context.globalScripts = kGlobalScripts;
  context.configDirectory = std::filesystem::path(TOLVARK_CONFIG_DIRECTORY);
  return context;
}

}  // namespace tolvark
