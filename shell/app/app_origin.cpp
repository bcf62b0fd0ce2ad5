// The application's local-origin rule, for calls and events alike.
#include "shell/app/app_origin.hpp"

#include "shell/app/app.hpp"
#include "shell/app/window_url.hpp"
#include "shell/runtime/fatal.hpp"

namespace shell {

Origin settleAppOrigin(const App& app, std::optional<std::string_view> origin) {
  static const Url appProtocol = require(parseUrl(kAppProtocolOrigin));
  return settleOrigin(origin, appProtocol, app.context().settings.build.devUrl,
                      app.registeredProtocols());
}

}  // namespace shell
