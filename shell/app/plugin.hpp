// A plugin, one command call (Invocation) and a command's result.
#pragma once

// What a plugin is: a named set of commands, the call it is handed and the
// answer it gives.

#include <cstddef>
#include <functional>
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

// JSON text that a command writes itself, for an answer too big to build as
// a JSON tree. `write` may run on a worker thread, so it owns what it reads;
// the text it gives is at most `bound` bytes.
struct JsonText {
  std::size_t bound = 0;
  std::function<std::string()> write;
};

// A command's answer: a JSON result or JSON text the command writes itself;
// or an error whose detail is the text the page's promise rejects with.
class CommandResult {
 public:
  CommandResult(nlohmann::json value);
  CommandResult(JsonText text);
  CommandResult(Error error);
  CommandResult(Result<nlohmann::json> result);
  CommandResult(CommandResult&& other) noexcept;
  CommandResult& operator=(CommandResult other) noexcept;
  ~CommandResult();

  bool ok() const { return !error_; }
  // The JSON result; an answer of text or an error has none (a fatal error).
  nlohmann::json& value() &;
  const nlohmann::json& value() const&;
  nlohmann::json&& value() &&;
  // The text of an answer that the command writes itself; null otherwise.
  const JsonText* text() const { return text_ ? &*text_ : nullptr; }
  const Error& error() const { return *error_; }

 private:
  std::unique_ptr<nlohmann::json> value_;
  std::optional<JsonText> text_;
  std::optional<Error> error_;
};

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
