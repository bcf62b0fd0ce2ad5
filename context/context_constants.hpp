#pragma once

#include <string_view>

#include "context/product_version.hpp"

namespace tolvark {

// The texts that building the context parses. Tests build the context from
// other texts to reach the failure paths; the application uses the defaults.
struct ContextConstants {
  std::string_view devUrl = "http://localhost:5173/";
  std::string_view version = kProductVersion;
  std::string_view windowLabelPattern = "main";
};

}  // namespace tolvark
