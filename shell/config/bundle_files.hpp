// Files copied into a bundle.
#pragma once

#include <filesystem>
#include <unordered_map>

namespace shell {

// Extra files of a package: path inside the package to source path.
using BundleFiles = std::unordered_map<std::filesystem::path, std::filesystem::path>;

}  // namespace shell
