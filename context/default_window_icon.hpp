#pragma once

#include "shell/formats/image.hpp"

namespace tolvark {

// The default window icon: the 32-pixel application icon as RGBA pixels,
// borrowed from the executable's constant data.
shell::Image defaultWindowIcon();

}  // namespace tolvark
