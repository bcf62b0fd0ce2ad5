// macOS and iOS bundle settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/config/bundle_files.hpp"

namespace shell {

// An unsigned pixel width and height, both defaulting to zero.
struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

// An unsigned pixel point, defaulting to the origin (0, 0).
struct PixelPosition {
  std::uint32_t x = 0;
  std::uint32_t y = 0;

  bool operator==(const PixelPosition&) const = default;
};

// Layout of the disk image's window.
struct DmgSettings {
  // The background and the window position stay unset unless configured.
  std::optional<std::filesystem::path> background{};
  std::optional<PixelPosition> windowPosition{};
  // By default the window is 660 by 400 pixels, with the application at (180, 170) and the
  // applications folder at (480, 170), side by side on the same row.
  PixelSize windowSize{660, 400};
  PixelPosition appPosition{180, 170};
  PixelPosition applicationFolderPosition{480, 170};

  bool operator==(const DmgSettings&) const = default;
};

struct MacOSBundleSettings {
  std::optional<std::vector<std::string>> frameworks{};
  BundleFiles files{};
  std::optional<std::string> bundleVersion{};
  std::optional<std::string> bundleName{};
  // The minimum system version is kept as text, defaulting to "10.13", and the hardened runtime is
  // on unless turned off.
  std::string minimumSystemVersion = "10.13";
  std::optional<std::string> exceptionDomain{};
  std::optional<std::string> signingIdentity{};
  bool hardenedRuntime = true;
  std::optional<std::string> providerShortName{};
  std::optional<std::filesystem::path> entitlements{};
  std::optional<std::filesystem::path> infoPlist{};
  DmgSettings dmg{};

  bool operator==(const MacOSBundleSettings&) const = default;
};

// Like the macOS record, the minimum system version is text, here defaulting to "14.0"; the
// defaulted equality compares every member.
struct IOSBundleSettings {
  // The project template (key `template`, a C++ keyword).
  std::optional<std::filesystem::path> templatePath{};
  std::optional<std::vector<std::string>> frameworks{};
  std::optional<std::string> developmentTeam{};
  std::optional<std::string> bundleVersion{};
  std::string minimumSystemVersion = "14.0";
  std::optional<std::filesystem::path> infoPlist{};

  bool operator==(const IOSBundleSettings&) const = default;
};

}  // namespace shell
