// Predefined menu items: separators and standard actions.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/platform/backend_menu.hpp"

namespace shell::menu {

// An entry whose behaviour the platform supplies.
struct PredefinedItem {
  std::string_view name;                          // as a page names it: "select_all"
  std::string_view text;                          // shown unless the page gives its own
  std::optional<backend::StandardAction> action;  // nothing: a separator
};

std::span<const PredefinedItem> predefinedItems();
const PredefinedItem* findPredefined(std::string_view name);

}  // namespace shell::menu
