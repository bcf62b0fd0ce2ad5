#include "context/build_app_settings.hpp"

#include <array>
#include <utility>
#include <vector>

#include "context/product_version.hpp"
#include "shell/runtime/fatal.hpp"

namespace tolvark {

namespace {

constexpr const char* kIdentifier = "org.tolvark.mapviewer";

// Relative to the configuration directory.
constexpr std::array<std::string_view, 5> kBundleIcons = {
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
    "icons/icon.icns", "icons/icon.ico",
};

// The shell's window default but for title and sizes.
shell::WindowConfig mainWindowSpec() {
  return {
      .width = 1024,
      .height = 768,
      .minWidth = 400,
      .minHeight = 400,
      .title = kProductName,
  };
}

}  // namespace

shell::AppSettings buildAppSettings(std::string_view devUrl) {
  std::vector<shell::WindowConfig> windows;
  windows.push_back(mainWindowSpec());
  // Parsed before the record is assembled: GCC 12 destroys members of a
  // partly built aggregate more than once when an initialiser throws.
  shell::Url devServer = shell::require(shell::parseUrl(devUrl));
  // Tolvark's own choices; everything else is the shell's default.
  return {
      .productName = kProductName,
      .version = std::string(kProductVersion),
      .identifier = kIdentifier,
      .app = {.windows = std::move(windows), .withGlobalApi = true},
      .build = {.devUrl = std::move(devServer), .frontendDist = std::filesystem::path("../dist")},
      .bundle = {.active = true,
                 .icon = std::vector<std::string>(kBundleIcons.begin(), kBundleIcons.end())},
  };
}

}  // namespace tolvark
