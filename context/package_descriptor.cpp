#include "context/package_descriptor.hpp"

#include "context/build_app_settings.hpp"
#include "shell/runtime/fatal.hpp"

namespace tolvark {

namespace {
constexpr std::string_view kAuthors = kProductName;
constexpr std::string_view kDescription = "P2P Encrypted Map Application";
constexpr std::string_view kPackageName = "tolvark";
}  // namespace

shell::PackageDescriptor buildPackageDescriptor(std::string_view versionText) {
  // Parsed before the record is assembled: GCC 12 destroys members of a
  // partly built aggregate more than once when an initialiser throws.
  shell::SemanticVersion version = shell::require(shell::parseSemanticVersion(versionText));
  return shell::PackageDescriptor{
      .displayName = kProductName,
      .version = std::move(version),
      .authors = kAuthors,
      .description = kDescription,
      .packageName = kPackageName,
  };
}

}  // namespace tolvark
