#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/url.hpp"

namespace shell {

// One window of the configuration. Members carry the shell's defaults.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  // App-relative path (mapped onto the development server) or a full URL.
  std::variant<std::filesystem::path, Url> url = std::filesystem::path("index.html");
  double width = 800;
  double height = 600;
  std::optional<double> minWidth;
  std::optional<double> minHeight;
  std::optional<double> maxWidth;
  std::optional<double> maxHeight;
  bool resizable = true;
  std::string title = "Shell Application";
  bool visible = true;
  bool decorations = true;
  bool center = false;
  std::optional<double> x;
  std::optional<double> y;

  bool operator==(const WindowConfig&) const = default;
};

struct BuildSettings {
  std::optional<Url> devUrl;
  std::optional<std::filesystem::path> frontendDist;

  bool operator==(const BuildSettings&) const = default;
};

struct AppSection {
  std::vector<WindowConfig> windows;
  // Inject the shell's script API into every page as a global object.
  bool withGlobalApi = false;

  bool operator==(const AppSection&) const = default;
};

// The application's configuration as the shell reads it.
struct AppSettings {
  std::optional<std::string> productName;
  std::optional<std::string> version;
  std::string identifier;
  AppSection app;
  BuildSettings build;

  bool operator==(const AppSettings&) const = default;
};

}  // namespace shell
