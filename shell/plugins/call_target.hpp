// The window a command acts on.
#pragma once

// Which window a command acts on: the one its optional `label` argument
// names, or else the caller's own. A `label` that is not a string, or that
// names nothing, is an error result.

#include "shell/app/plugin.hpp"
#include "shell/platform/backend.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// `label` names a window.
Result<backend::WindowId> targetWindow(const Invocation& call);

// `label` names a web view; the target is the window that holds it.
Result<backend::WindowId> targetWebviewWindow(const Invocation& call);

}  // namespace shell
