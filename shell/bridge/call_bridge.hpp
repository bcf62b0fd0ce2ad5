// The call scheme's registration and the bridge script it serves.
#pragma once

#include <memory>
#include <string>

#include "shell/app/app.hpp"
#include "shell/platform/backend.hpp"

namespace shell::bridge {

class AnswerWriters;

// The script bridge: the call scheme and the page script that alone may send
// it a body, both bearing this process's bridge mark.
struct CallBridge {
  // Every call is checked in this order: its address, its caller's web view
  // and origin (from what the engine gives with the request) and the access
  // gate's decision; only then, for a call carrying the mark, its body. A
  // call that passes is handed to the plugin or command handler that the
  // decision names. Holds the application weakly: the platform that keeps
  // the registration belongs to it.
  backend::SchemeRegistration scheme;
  // The bridge script's text, run in every frame before the page's scripts.
  std::string script;
  // Writes the answers too big to write on the loop; stopped once the loop
  // has ended.
  std::shared_ptr<AnswerWriters> answers;
};

CallBridge callBridge(WeakApp app);

}  // namespace shell::bridge
