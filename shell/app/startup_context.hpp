// The start-up context record that the shell keeps for the life of the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/acl/access_gate.hpp"
#include "shell/app/assets.hpp"
#include "shell/config/config.hpp"
#include "shell/formats/image.hpp"
#include "shell/app/package_info.hpp"

namespace shell {

// Everything the application hands the shell about itself. Move-only: it is
// built once and moved into the shell, which keeps it for the process's life.
struct StartupContext {
  AppSettings settings;
  PackageDescriptor package;
  // Where the configuration lay at build time; used in development mode.
  std::optional<std::filesystem::path> configDirectory;
  std::optional<std::vector<std::uint8_t>> appIconBytes;
  std::optional<Image> defaultWindowIcon;
  AccessGate accessGate;
  std::unique_ptr<Assets> assets;
  // Scripts run in every page before its own; borrowed constant texts.
  std::span<const std::string_view> globalScripts;

  StartupContext() = default;
  StartupContext(StartupContext&&) = default;
  StartupContext& operator=(StartupContext&&) = default;
  StartupContext(const StartupContext&) = delete;
  StartupContext& operator=(const StartupContext&) = delete;
};

}  // namespace shell
