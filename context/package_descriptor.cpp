#include "context/package_descriptor.hpp"

#include "context/app_settings.hpp"
#include "shell/fatal.hpp"

namespace tolvark {

namespace {
constexpr std::string_view kAuthors = kProductName;
constexpr std::string_view kDescription = "P2P Encrypted Map Application";
constexpr std::string_view kPackageName = "tolvark";
}  // namespace

shell::PackageDescriptor buildPackageDescriptor(std::string_view versionText) {
  return shell::PackageDescriptor{
      .displayName = kProductName,
      .version = shell::require(shell::parseSemanticVersion(versionText)),
      .authors = kAuthors,
      .description = kDescription,
      .packageName = kPackageName,
  };
}

}  // namespace tolvark
