// The bundle section: icons, targets and each platform's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/config/bundle_android.hpp"
#include "shell/config/bundle_apple.hpp"
#include "shell/config/bundle_linux.hpp"
#include "shell/config/bundle_windows.hpp"

namespace shell {

// Every package type the platform offers.
struct AllTargets {
  bool operator==(const AllTargets&) const = default;
};

// All package types, one named type, or a list of them.
using BundleTargets = std::variant<AllTargets, std::string, std::vector<std::string>>;

// Make updater artifacts (flag), or make them in the named compatibility mode.
using UpdaterArtifacts = std::variant<bool, std::string>;

struct FileAssociation {
  std::vector<std::string> ext{};
  std::optional<std::string> name{};
  std::optional<std::string> description{};
  std::optional<std::string> mimeType{};

  bool operator==(const FileAssociation&) const = default;
};

// How the application is packaged. Nothing here is read at run time except
// the Windows web-view install mode.
struct BundleSettings {
  bool active = false;
  BundleTargets targets = AllTargets{};
  UpdaterArtifacts createUpdaterArtifacts = false;
  std::optional<std::string> publisher{};
  std::optional<std::string> homepage{};
  // Relative to the configuration directory.
  std::vector<std::string> icon{};
  std::optional<std::vector<std::string>> resources{};
  std::optional<std::string> copyright{};
  std::optional<std::string> license{};
  std::optional<std::filesystem::path> licenseFile{};
  std::optional<std::string> category{};
  std::optional<std::vector<FileAssociation>> fileAssociations{};
  std::optional<std::string> shortDescription{};
  std::optional<std::string> longDescription{};
  bool useLocalToolsDir = false;
  std::optional<std::vector<std::string>> externalBin{};
  WindowsBundleSettings windows{};
  LinuxBundleSettings linux{};
  MacOSBundleSettings macOS{};
  IOSBundleSettings iOS{};
  AndroidBundleSettings android{};

  bool operator==(const BundleSettings&) const = default;
};

}  // namespace shell
