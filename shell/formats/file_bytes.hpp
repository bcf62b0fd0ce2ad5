// Reading the bytes of a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/runtime/result.hpp"

namespace shell {

// The whole content of the regular file at an absolute path, of at most
// `maxBytes`. Anything else at the path (a directory, a device, a pipe) is an
// error, and so is a path that is relative or holds a NUL byte.
Result<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace shell
