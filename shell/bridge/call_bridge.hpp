// The call scheme's registration and the transport script that alone calls it.
#pragma once

#include <memory>
#include <string>

#include "shell/app/app.hpp"
#include "shell/platform/backend.hpp"

namespace shell::bridge {

class AnswerTickets;
class AnswerWriters;

// The script bridge: the call scheme and the transport script that alone may
// send it a body, both bearing this process's bridge mark.
struct CallBridge {
  // Every call is checked in this order: its address, its caller's web view
  // and origin (from what the engine gives with the request) and the access
  // gate's decision; only then, for a call carrying the mark from an open
  // page of the caller's window, its body. A
  // call that passes is handed to the plugin or command handler that the
  // decision names. Holds the application weakly: the platform that keeps
  // the registration belongs to it.
  backend::SchemeRegistration scheme;
  // The transport script's text, run in every frame at document start in the
  // shell's own script world, where no page script can reach the mark.
  std::string script;
  // Writes the answers too big to write on the loop; stopped once the loop
  // has ended.
  std::shared_ptr<AnswerWriters> answers;
};

// Big answers are kept in `tickets` for the calling page's transport to take.
CallBridge callBridge(WeakApp app, std::shared_ptr<AnswerTickets> tickets);

}  // namespace shell::bridge
