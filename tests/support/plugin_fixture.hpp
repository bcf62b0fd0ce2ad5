#pragma once

// The shell's plugins on a platform without a display, with windows in the
// registry, for tests that call commands as the bridge does.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shell/app/app.hpp"
#include "shell/app/call_dispatch.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/bridge/serve_call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/test_app.hpp"

namespace test_support {

// A call of `plugin`'s `command` from the application's own page `page` in
// `window` (window and web view labelled "main"), answered as the bridge
// answers it. Unless named, the page is the window's first, numbered as the
// window is.
inline shell::CommandResult servePluginCall(const shell::App& app, std::string plugin,
                                            std::string command, nlohmann::json args,
                                            shell::backend::WindowId window = 1,
                                            std::optional<shell::backend::PageId> page = {}) {
  shell::CallDecision decision;
  decision.route = shell::CallDecision::Route::Plugin;
  decision.plugin = std::move(plugin);
  decision.command = std::move(command);
  return shell::bridge::serveCall(shell::CallDispatch(app), std::move(decision),
                                  shell::Origin::local(), std::move(args),
                                  {window, "main", "main", page.value_or(window)});
}

class PluginFixture : public ::testing::Test {
 protected:
  void SetUp() override { openWindow("main"); }

  // A window that shows the application's page from the development server,
  // in a web view labelled as the window unless told otherwise.
  shell::backend::WindowId openWindow(const std::string& label,
                                      const std::string& webviewLabel = "") {
    record.created.emplace_back();
    auto id = static_cast<shell::backend::WindowId>(record.created.size());
    record.pages[id] = "http://localhost:5173/";
    app.windows().add(id, {label, {webviewLabel.empty() ? label : webviewLabel}});
    return id;
  }

  // "plugin:<name>|<command>" from the window's page: the JSON result, or the
  // error text as {"err": text}. The arguments pass through their text, as
  // they do over the bridge.
  nlohmann::json call(const std::string& plugin, const std::string& command, nlohmann::json args,
                      shell::backend::WindowId window = 1,
                      std::optional<shell::backend::PageId> page = {}) {
    auto result =
        servePluginCall(app, plugin, command, nlohmann::json::parse(args.dump()), window, page);
    if (!result.ok()) return {{"err", result.error().detail}};
    if (const shell::JsonText* text = result.text()) return nlohmann::json::parse(text->write());
    return result.value();
  }

  // Runs what the platform was asked to run later.
  void runPosted() { app.platform().iterate(); }

  FakePlatform::Record record;
  shell::App app = assembleApp({.platform = std::make_unique<FakePlatform>(record)});
};

// The text of a call's error, or "" when it succeeded.
inline std::string errorOf(const nlohmann::json& result) {
  return result.is_object() && result.contains("err") ? result["err"].get<std::string>() : "";
}

// The delivery call of a delivery script: [pages, message text].
inline nlohmann::json deliveryArguments(const std::string& script) {
  const std::string key = "tolvarkDeliver(";
  auto start = script.find(key);
  auto end = script.rfind(");");
  if (start == std::string::npos || end == std::string::npos) return nullptr;
  start += key.size();
  return nlohmann::json::parse("[" + script.substr(start, end - start) + "]");
}

// The message {event, payload} that a delivery script hands to the pages.
inline nlohmann::json deliveredMessage(const std::string& script) {
  auto arguments = deliveryArguments(script);
  if (arguments.is_null()) return "not a delivery: " + script;
  return nlohmann::json::parse(arguments[1].get<std::string>());
}

// The pages that a delivery script hands the message to.
inline nlohmann::json deliveredPages(const std::string& script) {
  auto arguments = deliveryArguments(script);
  return arguments.is_null() ? nlohmann::json("not a delivery: " + script) : arguments[0];
}

// The origin that a delivery script requires of the document it runs in.
inline std::string deliveryOrigin(const std::string& script) {
  const std::string key = "location.origin === ";
  auto start = script.find(key);
  if (start == std::string::npos) return "not a delivery: " + script;
  start += key.size();
  auto end = script.find(')', start);
  return nlohmann::json::parse(script.substr(start, end - start)).get<std::string>();
}

}  // namespace test_support
