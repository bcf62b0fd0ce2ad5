// Windows bundle settings: installers and the web-view runtime.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/formats/json_value.hpp"

namespace shell {

// How an installer provides the system web-view runtime.
namespace webview_install {

struct Skip {
  bool operator==(const Skip&) const = default;
};

struct DownloadBootstrapper {
  bool silent = true;

  bool operator==(const DownloadBootstrapper&) const = default;
};

struct EmbedBootstrapper {
  bool silent = true;

  bool operator==(const EmbedBootstrapper&) const = default;
};

struct OfflineInstaller {
  bool silent = true;

  bool operator==(const OfflineInstaller&) const = default;
};

// A private runtime shipped in `path`; the web view is pointed at it.
struct FixedRuntime {
  std::filesystem::path path{};

  bool operator==(const FixedRuntime&) const = default;
};

}  // namespace webview_install

using WebviewInstallMode =
    std::variant<webview_install::Skip, webview_install::DownloadBootstrapper,
                 webview_install::EmbedBootstrapper, webview_install::OfflineInstaller,
                 webview_install::FixedRuntime>;

struct SignCommand {
  std::string cmd{};
  std::vector<std::string> args{};

  bool operator==(const SignCommand&) const = default;
};

struct WindowsBundleSettings {
  std::optional<std::string> digestAlgorithm{};
  std::optional<std::string> certificateThumbprint{};
  std::optional<std::string> timestampUrl{};
  bool tsp = false;
  WebviewInstallMode webviewInstallMode = webview_install::DownloadBootstrapper{};
  bool allowDowngrades = false;
  std::optional<std::string> minimumWebview2Version{};
  // Options handed to the installer tools as written.
  std::optional<JsonValue> wix{};
  std::optional<JsonValue> nsis{};
  std::optional<SignCommand> signCommand{};

  bool operator==(const WindowsBundleSettings&) const = default;
};

}  // namespace shell
