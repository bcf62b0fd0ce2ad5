// Build settings: development server, front-end directory, commands.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/formats/url.hpp"

namespace shell {

// Where the built front end lies: a directory or a server.
using FrontendDist = std::variant<std::filesystem::path, Url>;

struct BuildSettings {
  // The program that builds the application.
  std::optional<std::string> runner{};
  std::optional<Url> devUrl{};
  std::optional<FrontendDist> frontendDist{};
  // Command lines run before each build stage.
  std::optional<std::string> beforeDevCommand{};
  std::optional<std::string> beforeBuildCommand{};
  std::optional<std::string> beforeBundleCommand{};
  std::optional<std::vector<std::string>> features{};
  bool removeUnusedCommands = false;
  std::vector<std::filesystem::path> additionalWatchFolders{};

  bool operator==(const BuildSettings&) const = default;
};

}  // namespace shell
