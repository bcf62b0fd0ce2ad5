/*
 * Fills Tolvark's application settings one field at a time: product name, a fixed version and
 * identifier, one main window, the global API, and the development address and front-end
 * directory.
 */
#include "context/app_settings.hpp"

#include "shell/fatal.hpp"

namespace tolvark {

shell::AppSettings buildAppSettings(std::string_view devUrl) {
  shell::AppSettings settings;
  settings.productName = kProductName;
  settings.version = "0.0.1";
  settings.identifier = "org.tolvark.maphost.app";
  shell::WindowConfig main;
  main.title = kProductName;
  main.width = 1024;
  main.height = 768;
  main.minWidth = 400;
  main.minHeight = 400;
  settings.app.windows.push_back(std::move(main));
  settings.app.withGlobalApi = true;
  // A development address that does not parse is fatal here.
  settings.build.devUrl = shell::require(shell::parseUrl(devUrl));
  settings.build.frontendDist = "../dist";
  return settings;
}

}  // namespace tolvark
