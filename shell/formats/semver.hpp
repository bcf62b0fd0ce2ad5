// Semantic versions.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/runtime/result.hpp"

namespace shell {

// A version as Semantic Versioning 2.0.0 defines it.
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // Dot-separated identifiers after '-', each numeric or alphanumeric.
  std::vector<std::string> prerelease;
  // Dot-separated identifiers after '+'; no part of precedence.
  std::vector<std::string> build;

  // The version written out: major.minor.patch[-prerelease][+build].
  std::string text() const;
  // Equal in every part, build metadata included.
  bool operator==(const SemanticVersion&) const = default;
};

// Parses the full text as a version; anything else is an error that says why.
Result<SemanticVersion> parseSemanticVersion(std::string_view text);

// Precedence: the version core numerically, then a version with pre-release
// identifiers before one without, then the identifiers in order (numeric ones
// numerically and before alphanumeric ones, those in ASCII order; a shorter
// list first when all shared ones are equal). Build metadata is ignored, so
// distinct versions can be equivalent.
std::weak_ordering comparePrecedence(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace shell
