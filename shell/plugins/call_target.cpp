// The window or web view a command names or calls from.
#include "shell/plugins/call_target.hpp"

#include <algorithm>
#include <mutex>

#include "shell/app/app.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/plugins/arguments.hpp"

namespace shell {

namespace {

using Entry = WindowRegistry::Entry;

// An absent or null `label` targets the caller's own window and a non-string `label` is an
// argument error; otherwise the first window in the snapshot that matches wins, so with duplicate
// labels the snapshot's order decides.
template <class Matches>
Result<backend::WindowId> target(const Invocation& call, std::string_view kind, Matches matches) {
  auto label = optionalArgument<std::string>(call.args, "label");
  if (!label.ok()) return label.error();
  if (!label.value()) return call.window;
  for (const auto& [id, entry] : call.app.windows().snapshot()) {
    if (matches(entry, *label.value())) return id;
  }
  // For example `window "main" not found` when no window is labelled "main".
  return Error{"NotFound", std::string(kind) + " \"" + *label.value() + "\" not found"};
}

}  // namespace

Result<backend::WindowId> targetWindow(const Invocation& call) {
  return target(call, "window",
                [](const Entry& entry, const std::string& label) { return entry.label == label; });
}

// A web view label matches the window whose list of web view labels contains it.
Result<backend::WindowId> targetWebviewWindow(const Invocation& call) {
  return target(call, "webview", [](const Entry& entry, const std::string& label) {
    return std::ranges::find(entry.webviewLabels, label) != entry.webviewLabels.end();
  });
}

}  // namespace shell
