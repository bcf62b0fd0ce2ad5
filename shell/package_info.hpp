#pragma once

#include <string>

// Placeholder until the package descriptor lands.
namespace shell {
struct PackageDescriptor {
  std::string displayName;
};
}  // namespace shell
