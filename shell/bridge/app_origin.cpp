// The application's local-origin rule, for calls and events alike.
#include "shell/bridge/app_origin.hpp"

#include <array>
#include <string>

#include "shell/app/app.hpp"
#include "shell/app/window_url.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/runtime/fatal.hpp"

namespace shell::bridge {

// Both static values are built once, on the first call, and then shared by every later call: the
// parsed application-protocol origin and a one-entry protocol list holding the call scheme.
Origin settle(const App& app, std::optional<std::string_view> origin) {
  static const Url appProtocol = require(parseUrl(kAppProtocolOrigin));
  static const std::array<std::string, 1> protocols = {std::string(kCallScheme)};
  // The configured development server address goes through as is and may be absent.
  return settleOrigin(origin, appProtocol, app.context().settings.build.devUrl, protocols);
}

}  // namespace shell::bridge
