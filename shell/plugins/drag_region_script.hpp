// The drag-region page script.
#pragma once

#include <string_view>

namespace shell {

// The page script that makes elements marked data-tolvark-drag-region act as
// a title bar: a double click toggles the maximised state, a primary press
// asks to move the window.
extern const std::string_view dragRegionScript;

}  // namespace shell
