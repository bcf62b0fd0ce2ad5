// The package descriptor: name, version, authors, description.
#pragma once

#include <string>
#include <string_view>

#include "shell/formats/semver.hpp"

namespace shell {

// What the application says about its package. The constant texts are
// borrowed from the executable's data.
struct PackageDescriptor {
  std::string displayName;
  SemanticVersion version;
  std::string_view authors;
  std::string_view description;
  std::string_view packageName;
};

}  // namespace shell
