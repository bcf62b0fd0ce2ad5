/*
 * Checks the package descriptor that buildStartupContext fills from its constants. Also checks
 * that a bad version string aborts building with a FatalError carrying the semantic version
 * parser's message.
 */
#include <gtest/gtest.h>

#include "context/build_startup_context.hpp"
#include "shell/runtime/fatal.hpp"

namespace {

TEST(PackageDescriptor, CarriesTolvarksNamesAndVersion) {
  shell::StartupContext context = tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  const shell::PackageDescriptor& package = context.package;
  EXPECT_EQ(
      package.version,
      (shell::SemanticVersion{.major = 0, .minor = 0, .patch = 1, .prerelease = {}, .build = {}}));
  EXPECT_EQ(package.version.text(), "0.0.1");
  EXPECT_EQ(package.displayName, "Tolvark");
  EXPECT_EQ(package.authors, "Tolvark");
  EXPECT_EQ(package.description, "P2P Encrypted Map Application");
  EXPECT_EQ(package.packageName, "tolvark");
}

TEST(PackageDescriptor, AnUnparsableVersionIsFatalWithTheParsersMessage) {
  try {
    // A leading zero in the major number is not a valid semantic version, so building must throw
    // before FAIL runs.
    tolvark::buildStartupContext(tolvark::emptyStaticAssetTable(),
                                 tolvark::ContextConstants{.version = "01.0.0"});
    FAIL() << "the context was built from an invalid version";
  } catch (const shell::FatalError& error) {
    EXPECT_EQ(error.message(),
              R"(a required result held an error instead of a value: SemanticVersionError()"
              R"("invalid version \"01.0.0\": major version number \"01\" has a leading zero"))");
  }
}

}  // namespace
