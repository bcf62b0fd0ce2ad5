#pragma once

#include <string_view>

namespace shell {

// The script that defines the page's global API object, window.__TOLVARK__.
extern const std::string_view globalApiScript;

}  // namespace shell
