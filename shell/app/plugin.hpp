// A plugin, one command call (Invocation) and a command's result.
#pragma once

// What a plugin is: a named set of commands, the call it is handed and the
// answer it gives.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/backend.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

class App;
struct CommandGrant;

// One command call from a page, after the access gate let it through.
struct Invocation {
  const App& app;
  std::string command;         // the command name behind "plugin:<name>|"
  const nlohmann::json& args;  // always a JSON object
  backend::WindowId window;    // the calling web view's window
  backend::PageId page;        // the calling document, which owns what the call opens
  std::string windowLabel;
  std::string webviewLabel;
  std::vector<const CommandGrant*> grants;  // the grants that matched the call
};

// A command's answer: a JSON result, or an error whose detail is the text
// the page's promise rejects with.
using CommandResult = Result<nlohmann::json>;

CommandResult commandError(std::string text);

// A built-in plugin: a named set of commands the page can call.
class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  // Nothing when the plugin does not handle the command.
  virtual std::optional<CommandResult> invoke(Invocation& call) = 0;
  // Scripts injected into every page at document start, after the shell's own.
  virtual std::vector<std::string_view> pageScripts() const { return {}; }
  // The page has ended: what the plugin keeps for it is to be let go.
  virtual void pageEnded(backend::PageId) {}
  // Called once when the event loop has ended, before the process exits.
  virtual void onExit(App&) {}
};

}  // namespace shell
