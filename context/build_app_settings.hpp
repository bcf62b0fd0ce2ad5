#pragma once

#include <string_view>

#include "shell/config/config.hpp"

namespace tolvark {

inline constexpr const char* kProductName = "Tolvark";

// Tolvark's configuration. A failed parse of a constant is fatal.
shell::AppSettings buildAppSettings(std::string_view devUrl);

}  // namespace tolvark
