/*
 * Checks the settings that the application's startup-context build produces against fixed expected
 * values, and checks the shell's WindowConfig defaults field by field. The settings are built
 * once, from an empty static asset table, and every test reads the same record through a
 * function-local static. Table-driven tests pair each field's name with a member pointer or an
 * accessor, so a failure names the field. The last test feeds development-server addresses that do
 * not parse into the build and expects a FatalError whose message joins the required-value error
 * prefix with the parser's own error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "context/build_startup_context.hpp"
#include "shell/runtime/fatal.hpp"

namespace {

// Built once, as the application builds it.
const shell::AppSettings& builtSettings() {
  // The build runs on the first call; the resulting context is kept for the rest of the process
  // and shared by every test.
  static const shell::StartupContext context =
      tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  return context.settings;
}

// Starts with one empty part, so text with no separator yields a single part, and each separator
// opens a new part. For example, "a..b" gives "a", "", "b", and "" gives one empty part, which is
// why the empty-label check below can fail.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

TEST(AppSettings, TopLevelValues) {
  const shell::AppSettings& settings = builtSettings();
  EXPECT_EQ(settings.productName, "Tolvark");
  EXPECT_EQ(settings.version, "0.0.1");
  EXPECT_EQ(settings.schema, std::nullopt);
  EXPECT_EQ(settings.mainBinaryName, std::nullopt);
  EXPECT_TRUE(settings.plugins.empty());

  // The identifier is checked by shape rather than by value: 21 bytes split on dots into exactly
  // three labels, none of them empty. So "a..b" or a trailing dot fails.
  EXPECT_EQ(settings.identifier.size(), 21u) << settings.identifier;
  std::vector<std::string> labels = split(settings.identifier, '.');
  ASSERT_EQ(labels.size(), 3u) << settings.identifier;
  for (const auto& label : labels) EXPECT_FALSE(label.empty()) << settings.identifier;
}

TEST(AppSettings, AppSectionFlags) {
  const shell::AppSettings& settings = builtSettings();
  EXPECT_TRUE(settings.app.withGlobalApi);
  EXPECT_FALSE(settings.app.macOSPrivateApi);
  EXPECT_FALSE(settings.app.enableGTKAppId);
  EXPECT_EQ(settings.app.trayIcon, std::nullopt);
}

TEST(AppSettings, MainWindowIsShellDefaultButTitleAndSizes) {
  const shell::AppSettings& settings = builtSettings();
  ASSERT_EQ(settings.app.windows.size(), 1u);
  const shell::WindowConfig& main = settings.app.windows.front();
  EXPECT_EQ(main.label, "main");
  // Comparing whole variants checks both that the url holds a path alternative rather than a Url
  // and that the path is "index.html".
  EXPECT_EQ(main.url,
            (std::variant<std::filesystem::path, shell::Url>(std::filesystem::path("index.html"))));

  // Starts from a default WindowConfig and sets only the title and four sizes, so the equality
  // shows that every other field of the main window keeps the shell's default.
  shell::WindowConfig expected;
  expected.title = "Tolvark";
  expected.width = 1024;
  expected.height = 768;
  expected.minWidth = 400;
  expected.minHeight = 400;
  EXPECT_TRUE(main == expected);
}

// Templated on a pointer to member, so each table row gets a plain function pointer that tests one
// optional field for a value.
template <auto Field>
bool holdsValue(const shell::WindowConfig& window) {
  return (window.*Field).has_value();
}

// Every optional field of a window, and whether the main window sets it. A
// value in the shell's default would hide in a comparison with a default
// record; this table names each field.
TEST(WindowConfigDefaults, OptionalFieldsHoldNothing) {
  struct Case {
    const char* key;
    bool (*present)(const shell::WindowConfig&);
    bool setByTheMainWindow;
  };
  using W = shell::WindowConfig;
  const Case cases[] = {
      {"userAgent", holdsValue<&W::userAgent>, false},
      {"x", holdsValue<&W::x>, false},
      {"y", holdsValue<&W::y>, false},
      {"minWidth", holdsValue<&W::minWidth>, true},
      {"minHeight", holdsValue<&W::minHeight>, true},
      {"maxWidth", holdsValue<&W::maxWidth>, false},
      {"maxHeight", holdsValue<&W::maxHeight>, false},
      {"preventOverflow", holdsValue<&W::preventOverflow>, false},
      {"windowClassname", holdsValue<&W::windowClassname>, false},
      {"theme", holdsValue<&W::theme>, false},
      {"trafficLightPosition", holdsValue<&W::trafficLightPosition>, false},
      {"tabbingIdentifier", holdsValue<&W::tabbingIdentifier>, false},
      {"additionalBrowserArgs", holdsValue<&W::additionalBrowserArgs>, false},
      {"windowEffects", holdsValue<&W::windowEffects>, false},
      {"parent", holdsValue<&W::parent>, false},
      {"proxyUrl", holdsValue<&W::proxyUrl>, false},
      {"devtools", holdsValue<&W::devtools>, false},
      {"backgroundColor", holdsValue<&W::backgroundColor>, false},
      {"backgroundThrottling", holdsValue<&W::backgroundThrottling>, false},
      {"dataDirectory", holdsValue<&W::dataDirectory>, false},
      {"dataStoreIdentifier", holdsValue<&W::dataStoreIdentifier>, false},
      {"activityName", holdsValue<&W::activityName>, false},
      {"createdByActivityName", holdsValue<&W::createdByActivityName>, false},
      {"requestedBySceneIdentifier", holdsValue<&W::requestedBySceneIdentifier>, false},
  };
  // Every optional field must be empty in a default record. In the main window, only minWidth and
  // minHeight are set, matching the table's third column.
  const shell::WindowConfig defaults;
  const shell::WindowConfig& main = builtSettings().app.windows.at(0);
  for (const Case& c : cases) {
    EXPECT_FALSE(c.present(defaults)) << c.key;
    EXPECT_EQ(c.present(main), c.setByTheMainWindow) << c.key;
  }
}

// The shell's window default, flag by flag.
TEST(WindowConfigDefaults, Flags) {
  struct Case {
    const char* key;
    bool shell::WindowConfig::*member;
    bool value;
  };
  const Case cases[] = {
      {"create", &shell::WindowConfig::create, true},
      {"dragDropEnabled", &shell::WindowConfig::dragDropEnabled, true},
      {"center", &shell::WindowConfig::center, false},
      {"resizable", &shell::WindowConfig::resizable, true},
      {"maximizable", &shell::WindowConfig::maximizable, true},
      {"minimizable", &shell::WindowConfig::minimizable, true},
      {"closable", &shell::WindowConfig::closable, true},
      {"fullscreen", &shell::WindowConfig::fullscreen, false},
      {"focus", &shell::WindowConfig::focus, true},
      {"focusable", &shell::WindowConfig::focusable, true},
      {"transparent", &shell::WindowConfig::transparent, false},
      {"maximized", &shell::WindowConfig::maximized, false},
      {"visible", &shell::WindowConfig::visible, true},
      {"decorations", &shell::WindowConfig::decorations, true},
      {"alwaysOnBottom", &shell::WindowConfig::alwaysOnBottom, false},
      {"alwaysOnTop", &shell::WindowConfig::alwaysOnTop, false},
      {"visibleOnAllWorkspaces", &shell::WindowConfig::visibleOnAllWorkspaces, false},
      {"contentProtected", &shell::WindowConfig::contentProtected, false},
      {"skipTaskbar", &shell::WindowConfig::skipTaskbar, false},
      {"hiddenTitle", &shell::WindowConfig::hiddenTitle, false},
      {"acceptFirstMouse", &shell::WindowConfig::acceptFirstMouse, false},
      {"shadow", &shell::WindowConfig::shadow, true},
      {"incognito", &shell::WindowConfig::incognito, false},
      {"zoomHotkeysEnabled", &shell::WindowConfig::zoomHotkeysEnabled, false},
      {"browserExtensionsEnabled", &shell::WindowConfig::browserExtensionsEnabled, false},
      {"useHttpsScheme", &shell::WindowConfig::useHttpsScheme, false},
      {"javascriptDisabled", &shell::WindowConfig::javascriptDisabled, false},
      {"allowLinkPreview", &shell::WindowConfig::allowLinkPreview, true},
      {"disableInputAccessoryView", &shell::WindowConfig::disableInputAccessoryView, false},
      {"generalAutofillEnabled", &shell::WindowConfig::generalAutofillEnabled, true},
  };
  const shell::WindowConfig defaults;
  // defaults.*c.member reads each flag through its member pointer, and the key names the flag in
  // any failure.
  for (const auto& c : cases) EXPECT_EQ(defaults.*c.member, c.value) << c.key;
  // The default size is 800 by 600, which the main window above replaces with 1024 by 768.
  EXPECT_EQ(defaults.width, 800);
  EXPECT_EQ(defaults.height, 600);
  EXPECT_EQ(defaults.titleBarStyle, shell::TitleBarStyle::kVisible);
  EXPECT_EQ(defaults.scrollBarStyle, shell::ScrollBarStyle::kDefault);
}

TEST(AppSettings, SecurityIsShellDefault) {
  const shell::AppSettings& settings = builtSettings();
  const shell::SecurityConfig& security = settings.app.security;
  EXPECT_EQ(security.csp, std::nullopt);
  EXPECT_EQ(security.devCsp, std::nullopt);
  EXPECT_EQ(security.headers, std::nullopt);
  EXPECT_TRUE(security.capabilities.empty());
  EXPECT_FALSE(security.freezePrototype);
  // Both wrapped values are compared against the form constructed from false, so the asset CSP is
  // not opted out of modification.
  EXPECT_EQ(security.dangerousDisableAssetCspModification, shell::CspModificationOptOut(false));
  // The asset protocol is off, with a scope built from an empty path list.
  EXPECT_EQ(security.assetProtocol.scope, shell::FsScope(std::vector<std::filesystem::path>{}));
  EXPECT_FALSE(security.assetProtocol.enable);
  // The pattern variant must hold the brownfield alternative.
  EXPECT_TRUE(std::holds_alternative<shell::BrownfieldPattern>(security.pattern));
}

TEST(AppSettings, BuildSettings) {
  const shell::AppSettings& settings = builtSettings();
  const shell::BuildSettings& build = settings.build;
  // The development URL is checked part by part: scheme http, host localhost, port 5173, path "/",
  // with no query and no fragment.
  ASSERT_TRUE(build.devUrl.has_value());
  EXPECT_EQ(build.devUrl->scheme, "http");
  EXPECT_EQ(build.devUrl->host, "localhost");
  EXPECT_EQ(build.devUrl->port, 5173);
  EXPECT_EQ(build.devUrl->path, "/");
  EXPECT_EQ(build.devUrl->query, std::nullopt);
  EXPECT_EQ(build.devUrl->fragment, std::nullopt);

  ASSERT_TRUE(build.frontendDist.has_value());
  // frontendDist is a variant, and get_if returns null when it holds something other than a path;
  // the assertion stops the test before that null could be dereferenced.
  const auto* dist = std::get_if<std::filesystem::path>(&*build.frontendDist);
  ASSERT_NE(dist, nullptr) << "frontendDist is not a directory path";
  EXPECT_EQ(*dist, std::filesystem::path("../dist"));
  EXPECT_TRUE(dist->is_relative());

  EXPECT_EQ(build.features, std::nullopt);
  EXPECT_EQ(build.runner, std::nullopt);
  EXPECT_FALSE(build.removeUnusedCommands);
  EXPECT_TRUE(build.additionalWatchFolders.empty());
}

TEST(AppSettings, BundleIconsAndFlags) {
  const shell::AppSettings& settings = builtSettings();
  const shell::BundleSettings& bundle = settings.bundle;
  const std::vector<std::string> icons = {"icons/32x32.png", "icons/128x128.png",
                                          "icons/128x128@2x.png", "icons/icon.icns",
                                          "icons/icon.ico"};
  EXPECT_EQ(bundle.icon, icons);
  EXPECT_TRUE(bundle.active);
  // A default BundleSettings is inactive, so active being true here comes from the application's
  // settings.
  EXPECT_FALSE(shell::BundleSettings{}.active);
  EXPECT_TRUE(std::holds_alternative<shell::AllTargets>(bundle.targets));
  EXPECT_EQ(bundle.createUpdaterArtifacts, shell::UpdaterArtifacts(false));
}

TEST(AppSettings, PackagingSubsectionsAreShellDefaults) {
  const shell::AppSettings& settings = builtSettings();
  const shell::BundleSettings& bundle = settings.bundle;
  // Whole-record equality with default-constructed subsections comes first; the field checks after
  // it pin down what those defaults actually are.
  EXPECT_TRUE(bundle.windows == shell::WindowsBundleSettings{});
  EXPECT_TRUE(bundle.linux == shell::LinuxBundleSettings{});
  EXPECT_TRUE(bundle.macOS == shell::MacOSBundleSettings{});
  EXPECT_TRUE(bundle.iOS == shell::IOSBundleSettings{});
  EXPECT_TRUE(bundle.android == shell::AndroidBundleSettings{});

  const shell::WebviewInstallMode& mode = bundle.windows.webviewInstallMode;
  // The default webview install mode on Windows is a silent download bootstrapper, not a fixed
  // runtime.
  EXPECT_FALSE(std::holds_alternative<shell::webview_install::FixedRuntime>(mode));
  const auto* download = std::get_if<shell::webview_install::DownloadBootstrapper>(&mode);
  ASSERT_NE(download, nullptr);
  EXPECT_TRUE(download->silent);
  EXPECT_FALSE(bundle.windows.allowDowngrades);

  const shell::LinuxBundleSettings& linux = bundle.linux;
  EXPECT_EQ(linux.rpm.release, "1");
  EXPECT_EQ(linux.rpm.epoch, 0u);
  EXPECT_EQ(linux.rpm.compression, std::nullopt);
  EXPECT_TRUE(linux.appimage.files.empty());
  EXPECT_TRUE(linux.deb.files.empty());
  EXPECT_TRUE(linux.rpm.files.empty());

  const shell::MacOSBundleSettings& macOS = bundle.macOS;
  EXPECT_EQ(macOS.minimumSystemVersion, "10.13");
  EXPECT_TRUE(macOS.hardenedRuntime);
  EXPECT_TRUE(macOS.files.empty());
  // The dmg window is 660 by 400, with the app at (180, 170) and the applications folder at (480,
  // 170).
  EXPECT_EQ(macOS.dmg.windowSize, (shell::PixelSize{660, 400}));
  EXPECT_EQ(macOS.dmg.appPosition, (shell::PixelPosition{180, 170}));
  EXPECT_EQ(macOS.dmg.applicationFolderPosition, (shell::PixelPosition{480, 170}));
  EXPECT_EQ(macOS.dmg.background, std::nullopt);
  EXPECT_EQ(macOS.dmg.windowPosition, std::nullopt);

  EXPECT_EQ(bundle.iOS.minimumSystemVersion, "14.0");
  EXPECT_EQ(bundle.android.minSdkVersion, 24u);
  EXPECT_EQ(bundle.android.versionCode, std::nullopt);
  EXPECT_FALSE(bundle.android.autoIncrementVersionCode);
}

// A development-server address that does not parse is a fatal error of the
// building thread, carrying the parser's error.
TEST(AppSettingsDevUrl, FailedParseIsFatal) {
  // There are four inputs: free text, an empty string, a scheme with no host, and a host and port
  // with no scheme. Each must first fail parseUrl itself.
  for (std::string_view bad : {"not a url", "", "http://", "localhost:5173"}) {
    SCOPED_TRACE(bad);
    shell::Result<shell::Url> parsed = shell::parseUrl(bad);
    ASSERT_FALSE(parsed.ok());
    // The expected message is the required-value prefix, then ": ", then the parser's debug text
    // for the same input.
    const std::string expected =
        std::string(shell::kRequiredValueHeldError) + ": " + parsed.error().debug();
    try {
      // The designated initializer overrides only devUrl. If the build returns, ADD_FAILURE
      // records it; a FatalError has its message compared; any other exception escapes and fails
      // the test.
      tolvark::buildStartupContext(tolvark::emptyStaticAssetTable(), {.devUrl = bad});
      ADD_FAILURE() << "no fatal error";
    } catch (const shell::FatalError& error) {
      EXPECT_EQ(error.message(), expected);
    }
  }
}

}  // namespace
