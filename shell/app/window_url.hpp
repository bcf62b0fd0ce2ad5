// The address of a window's page and the shell's own protocol origin.
#pragma once

#include <string>

#include "shell/config/config.hpp"

namespace shell {

// The address a window opens: a full URL as it stands; an app-relative page
// on the development server when there is one ("index.html" is its root),
// otherwise on the shell's own protocol.
std::string resolveWindowUrl(const WindowConfig& window, const BuildSettings& build);

inline constexpr const char* kAppProtocolOrigin = "tolvark://localhost";

}  // namespace shell
