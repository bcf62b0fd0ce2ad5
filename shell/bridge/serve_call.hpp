// Serving a decided call: the one path to the page's answer.
#pragma once

// What the bridge does with a call once it is decoded and decided: the one
// path from a decision and arguments to the page's answer. The scheme
// handler, the fuzz target and the plugin tests all go through it.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app/plugin.hpp"
#include "shell/platform/backend.hpp"

namespace shell {
class CallDispatch;
}

namespace shell::bridge {

// The calling web view: its window, its and its window's labels, and the
// calling document's page.
struct Caller {
  backend::WindowId window;
  std::string windowLabel;
  std::string webviewLabel;
  backend::PageId page = 0;
};

// Why a decided call is refused, known before its arguments are read:
// the gate's refusal, a channel fetch from a page that is not the
// application's, or a plugin that is not registered. Nothing when it may go on.
std::optional<std::string> refusalBeforeArguments(const CallDispatch& calls,
                                                  const CallDecision& decision,
                                                  const Origin& origin);

// The answer to a decided call: its refusal (as above), or what the plugin or
// command handler that the decision names gives. A command returns its
// errors (a malformed argument, a limit reached); a JSON library error on the
// page's data is the call's error too, and so is a command that its plugin
// does not handle ("Command {} not found"); any other exception is the host's
// failure and propagates.
CommandResult serveCall(const CallDispatch& calls, CallDecision decision, const Origin& origin,
                        nlohmann::json args, const Caller& caller);

}  // namespace shell::bridge
