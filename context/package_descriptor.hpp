#pragma once

#include <string_view>

#include "shell/app/package_info.hpp"

namespace tolvark {

// Tolvark's package descriptor with its version parsed from `versionText`.
// A version that does not parse is a fatal error of the calling thread.
shell::PackageDescriptor buildPackageDescriptor(std::string_view versionText);

}  // namespace tolvark
