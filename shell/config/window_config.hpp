// One window's configuration with the shell's defaults.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/formats/url.hpp"

namespace shell {

// Keep the window inside the monitor's work area, less this margin.
struct PreventOverflowMargin {
  double width{};
  double height{};

  bool operator==(const PreventOverflowMargin&) const = default;
};

// On (no margin), off, or on with a margin.
using PreventOverflow = std::variant<bool, PreventOverflowMargin>;

enum class Theme { kLight, kDark };

enum class TitleBarStyle { kVisible, kTransparent, kOverlay };

// A position in logical pixels.
struct LogicalPosition {
  double x{};
  double y{};

  bool operator==(const LogicalPosition&) const = default;
};

// One byte per channel, straight alpha.
struct Color {
  std::uint8_t red{};
  std::uint8_t green{};
  std::uint8_t blue{};
  std::uint8_t alpha{};

  bool operator==(const Color&) const = default;
};

// Platform effects drawn behind the window's contents, named as the
// platform names them.
struct WindowEffectsConfig {
  std::vector<std::string> effects{};
  std::optional<std::string> state{};
  std::optional<double> radius{};
  std::optional<Color> color{};

  bool operator==(const WindowEffectsConfig&) const = default;
};

enum class BackgroundThrottling { kDisabled, kSuspend, kThrottle };

enum class ScrollBarStyle { kDefault, kFluentOverlay };

// One window of the configuration. Members carry the shell's defaults;
// sizes and positions are logical pixels.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  // App-relative path (mapped onto the development server) or a full URL.
  std::variant<std::filesystem::path, Url> url = std::filesystem::path("index.html");
  std::optional<std::string> userAgent{};
  bool dragDropEnabled = true;
  bool center = false;
  std::optional<double> x{};
  std::optional<double> y{};
  double width = 800;
  double height = 600;
  std::optional<double> minWidth{};
  std::optional<double> minHeight{};
  std::optional<double> maxWidth{};
  std::optional<double> maxHeight{};
  std::optional<PreventOverflow> preventOverflow{};
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Shell Application";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool alwaysOnBottom = false;
  bool alwaysOnTop = false;
  bool visibleOnAllWorkspaces = false;
  bool contentProtected = false;
  bool skipTaskbar = false;
  std::optional<std::string> windowClassname{};
  std::optional<Theme> theme{};
  TitleBarStyle titleBarStyle = TitleBarStyle::kVisible;
  std::optional<LogicalPosition> trafficLightPosition{};
  bool hiddenTitle = false;
  bool acceptFirstMouse = false;
  std::optional<std::string> tabbingIdentifier{};
  std::optional<std::string> additionalBrowserArgs{};
  bool shadow = true;
  std::optional<WindowEffectsConfig> windowEffects{};
  bool incognito = false;
  // Label of the parent window.
  std::optional<std::string> parent{};
  std::optional<Url> proxyUrl{};
  bool zoomHotkeysEnabled = false;
  bool browserExtensionsEnabled = false;
  bool useHttpsScheme = false;
  std::optional<bool> devtools{};
  std::optional<Color> backgroundColor{};
  std::optional<BackgroundThrottling> backgroundThrottling{};
  bool javascriptDisabled = false;
  bool allowLinkPreview = true;
  bool disableInputAccessoryView = false;
  std::optional<std::filesystem::path> dataDirectory{};
  std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier{};
  ScrollBarStyle scrollBarStyle = ScrollBarStyle::kDefault;
  std::optional<std::string> activityName{};
  std::optional<std::string> createdByActivityName{};
  std::optional<std::string> requestedBySceneIdentifier{};
  bool generalAutofillEnabled = true;

  bool operator==(const WindowConfig&) const = default;
};

}  // namespace shell
