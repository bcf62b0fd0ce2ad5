// The whole settings record with the shell's defaults.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "shell/config/app_section.hpp"
#include "shell/config/build_settings.hpp"
#include "shell/config/bundle_settings.hpp"
#include "shell/formats/json_value.hpp"

namespace shell {

// The application's configuration as the shell reads it.
struct AppSettings {
  std::optional<std::string> schema{};
  std::optional<std::string> productName{};
  std::optional<std::string> mainBinaryName{};
  std::optional<std::string> version{};
  // Reverse-domain name; the shell requires one.
  std::string identifier{};
  AppSection app{};
  BuildSettings build{};
  BundleSettings bundle{};
  // Per-plugin settings, keyed by plugin name.
  std::unordered_map<std::string, JsonValue> plugins{};

  bool operator==(const AppSettings&) const = default;
};

}  // namespace shell
