// Settling an origin under the application's local-origin rule.
#pragma once

#include <optional>
#include <string_view>

#include "shell/acl/origin.hpp"

namespace shell {

class App;

// Settles an origin ("scheme://host[:port]", as a request's Origin header
// gives it) under the application's local-origin rule: the shell's own
// protocol, the protocols the application registered and the development
// server are local. The one rule for both directions: a page's calls, and
// the host's events.
Origin settleAppOrigin(const App& app, std::optional<std::string_view> origin);

}  // namespace shell
