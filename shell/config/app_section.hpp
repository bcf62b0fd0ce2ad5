// The application section of the settings: windows, flags, tray icon.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/config/security_config.hpp"
#include "shell/config/window_config.hpp"

namespace shell {

struct TrayIconConfig {
  std::optional<std::string> id{};
  std::filesystem::path iconPath{};
  bool iconAsTemplate = false;
  bool menuOnLeftClick = true;
  bool showMenuOnLeftClick = true;
  std::optional<std::string> title{};
  std::optional<std::string> tooltip{};

  bool operator==(const TrayIconConfig&) const = default;
};

struct AppSection {
  std::vector<WindowConfig> windows{};
  SecurityConfig security{};
  std::optional<TrayIconConfig> trayIcon{};
  bool macOSPrivateApi = false;
  // Inject the shell's script API into every page as a global object.
  bool withGlobalApi = false;
  bool enableGTKAppId = false;

  bool operator==(const AppSection&) const = default;
};

}  // namespace shell
