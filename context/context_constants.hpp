#pragma once

#include <string_view>

namespace tolvark {

// The texts that building the context parses. Tests build the context from
// other texts to reach the failure paths; the application uses the defaults.
struct ContextConstants {
  std::string_view devUrl = "http://localhost:5173/";
  std::string_view version = "0.0.1";
  std::string_view windowLabelPattern = "main";
};

}  // namespace tolvark
