// Linux bundle settings: AppImage, Debian, RPM.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/config/bundle_files.hpp"

namespace shell {

// The defaulted equality below compares members one by one; the `files` maps compare equal when
// they hold the same pairs, in any order.
struct AppImageSettings {
  bool bundleMediaFramework = false;
  BundleFiles files{};

  bool operator==(const AppImageSettings&) const = default;
};

struct DebSettings {
  // Each list is optional, so an absent list and an empty one are different values, and equality
  // tells them apart.
  std::optional<std::vector<std::string>> depends{};
  std::optional<std::vector<std::string>> recommends{};
  std::optional<std::vector<std::string>> provides{};
  std::optional<std::vector<std::string>> conflicts{};
  std::optional<std::vector<std::string>> replaces{};
  BundleFiles files{};
  std::optional<std::string> section{};
  std::optional<std::string> priority{};
  std::optional<std::filesystem::path> changelog{};
  std::optional<std::filesystem::path> desktopTemplate{};
  std::optional<std::filesystem::path> preInstallScript{};
  std::optional<std::filesystem::path> postInstallScript{};
  std::optional<std::filesystem::path> preRemoveScript{};
  std::optional<std::filesystem::path> postRemoveScript{};

  bool operator==(const DebSettings&) const = default;
};

struct RpmCompression {
  std::string algorithm{};
  // No range is checked here; zero is only the default.
  std::uint32_t level = 0;

  bool operator==(const RpmCompression&) const = default;
};

struct RpmSettings {
  std::optional<std::vector<std::string>> depends{};
  std::optional<std::vector<std::string>> recommends{};
  std::optional<std::vector<std::string>> provides{};
  std::optional<std::vector<std::string>> conflicts{};
  std::optional<std::vector<std::string>> obsoletes{};
  // Defaults are release "1" and epoch 0.
  std::string release = "1";
  std::uint32_t epoch = 0;
  BundleFiles files{};
  std::optional<std::filesystem::path> desktopTemplate{};
  std::optional<std::filesystem::path> preInstallScript{};
  std::optional<std::filesystem::path> postInstallScript{};
  std::optional<std::filesystem::path> preRemoveScript{};
  std::optional<std::filesystem::path> postRemoveScript{};
  // None: the packaging tool's own choice.
  std::optional<RpmCompression> compression{};

  bool operator==(const RpmSettings&) const = default;
};

// Each format's settings start from that struct's own member defaults.
struct LinuxBundleSettings {
  AppImageSettings appimage{};
  DebSettings deb{};
  RpmSettings rpm{};

  bool operator==(const LinuxBundleSettings&) const = default;
};

}  // namespace shell
