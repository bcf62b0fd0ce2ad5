// The shell's own version.
#pragma once

#include <string_view>

namespace shell {

// The shell's own version, which the app plugin reports as toolkit_version.
inline constexpr std::string_view kShellVersion = "0.1.0";

}  // namespace shell
