/*
 * Tests the semantic version parser, its printer and its precedence comparison.
 * parseSemanticVersion returns a result that holds either a SemanticVersion or an error. The
 * version holds major, minor and patch numbers plus lists of pre-release and build identifiers;
 * the error's kind and detail name the broken part. Valid texts must survive a round trip through
 * text(), and invalid ones must give a fixed reason. comparePrecedence ignores build metadata,
 * while operator== still compares it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shell/formats/semver.hpp"

namespace {

using shell::SemanticVersion;

// Helper for tests that need only a valid version. It turns a parse failure into an exception that
// carries the parser's debug text, so the test errors out instead of reading a value that was
// never set.
SemanticVersion parsed(const std::string& text) {
  auto result = shell::parseSemanticVersion(text);
  if (!result.ok()) throw std::runtime_error(result.error().debug());
  return std::move(result).value();
}

struct ValidCase {
  std::string text;
  // The expected fields in order: major, minor, patch, the pre-release list and the build list.
  SemanticVersion version;
};

TEST(SemanticVersion, ParsesValidTextsIntoTheirPartsAndPrintsThemBack) {
  // Each row gives the input and its expected parts. The numeric parts accept up to UINT64_MAX. A
  // numeric pre-release identifier longer than 64 bits is still kept as text. In the last row the
  // first hyphen after the patch starts the pre-release, so its first identifier keeps the three
  // hyphens that follow.
  const std::vector<ValidCase> cases = {
      {"0.0.1", {0, 0, 1, {}, {}}},
      {"10.20.30", {10, 20, 30, {}, {}}},
      {"18446744073709551615.0.18446744073709551615", {UINT64_MAX, 0, UINT64_MAX, {}, {}}},
      {"1.0.0-alpha", {1, 0, 0, {"alpha"}, {}}},
      {"1.0.0-alpha.1", {1, 0, 0, {"alpha", "1"}, {}}},
      {"1.0.0-0.3.7", {1, 0, 0, {"0", "3", "7"}, {}}},
      {"1.0.0-x.7.z.92", {1, 0, 0, {"x", "7", "z", "92"}, {}}},
      {"1.0.0-x-y-z.--", {1, 0, 0, {"x-y-z", "--"}, {}}},
      {"1.0.0-0A.is.legal", {1, 0, 0, {"0A", "is", "legal"}, {}}},
      {"1.0.0-alpha-a.b-c", {1, 0, 0, {"alpha-a", "b-c"}, {}}},
      {"1.0.0-99999999999999999999999", {1, 0, 0, {"99999999999999999999999"}, {}}},
      {"1.0.0+20130313144700", {1, 0, 0, {}, {"20130313144700"}}},
      {"1.0.0+001.0-x", {1, 0, 0, {}, {"001", "0-x"}}},
      {"1.0.0-beta+exp.sha.5114f85", {1, 0, 0, {"beta"}, {"exp", "sha", "5114f85"}}},
      {"1.0.0+21AF26D3----117B344092BD", {1, 0, 0, {}, {"21AF26D3----117B344092BD"}}},
      {"1.2.3----RC-SNAPSHOT.12.9.1--.12+788",
       {1, 2, 3, {"---RC-SNAPSHOT", "12", "9", "1--", "12"}, {"788"}}},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = shell::parseSemanticVersion(c.text);
    ASSERT_TRUE(result.ok()) << result.error().debug();
    EXPECT_EQ(result.value(), c.version);
    // Printing the parsed value must give back the exact input, so no part is normalised on the
    // way.
    EXPECT_EQ(result.value().text(), c.text);
  }
}

struct InvalidCase {
  std::string text;
  std::string reason;
};

TEST(SemanticVersion, RejectsInvalidTextsSayingWhy) {
  // The rows show the order of the checks: build metadata is cut off at the first plus and the
  // pre-release at the first hyphen before the core's dots are counted. So "-1.0.0" leaves an
  // empty core of 1 part, and "1.+2.3" leaves "1." of 2 parts. In "1.0.0+build+2" the second plus
  // stays inside a build identifier. A leading zero is refused in a numeric pre-release such as
  // "01", while build metadata may keep "001".
  const std::vector<InvalidCase> cases = {
      {"", "expected major.minor.patch, found 1 dot-separated part(s)"},
      {"1.2", "expected major.minor.patch, found 2 dot-separated part(s)"},
      {"1.2.3.4", "expected major.minor.patch, found 4 dot-separated part(s)"},
      {"-1.0.0", "expected major.minor.patch, found 1 dot-separated part(s)"},
      {"01.0.0", "major version number \"01\" has a leading zero"},
      {"1.00.0", "minor version number \"00\" has a leading zero"},
      {"1.0.07", "patch version number \"07\" has a leading zero"},
      {"1..0", "minor version number is empty"},
      {".1.0", "major version number is empty"},
      {"v1.2.3", "major version number \"v1\" holds a character other than a digit"},
      {"1.2.3 ", "patch version number \"3 \" holds a character other than a digit"},
      {"1.+2.3", "expected major.minor.patch, found 2 dot-separated part(s)"},
      {"18446744073709551616.0.0",
       "major version number \"18446744073709551616\" exceeds 18446744073709551615"},
      {"0.0.99999999999999999999999",
       "patch version number \"99999999999999999999999\" exceeds 18446744073709551615"},
      {"1.0.0-", "empty pre-release identifier"},
      {"1.0.0-alpha..1", "empty pre-release identifier"},
      {"1.0.0-alpha.", "empty pre-release identifier"},
      {"1.0.0-+build", "empty pre-release identifier"},
      {"1.0.0-01", "numeric pre-release identifier \"01\" has a leading zero"},
      {"1.0.0-alpha.0123", "numeric pre-release identifier \"0123\" has a leading zero"},
      {"1.0.0-alpha_beta",
       "pre-release identifier \"alpha_beta\" holds a character other than [0-9A-Za-z-]"},
      {"1.0.0-\xC3\xA9",
       "pre-release identifier \"\xC3\xA9\" holds a character other than "
       "[0-9A-Za-z-]"},
      {"1.0.0+", "empty build metadata identifier"},
      {"1.0.0+a..b", "empty build metadata identifier"},
      {"1.0.0+build+2",
       "build metadata identifier \"build+2\" holds a character other than [0-9A-Za-z-]"},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = shell::parseSemanticVersion(c.text);
    // On an unexpected success, the failure message shows the printed text of the parsed value.
    ASSERT_FALSE(result.ok()) << result.value().text();
    EXPECT_EQ(result.error().kind, "SemanticVersionError");
    // The detail always quotes the whole input before the reason, for example: invalid version
    // "1.2": expected major.minor.patch, found 2 dot-separated part(s).
    EXPECT_EQ(result.error().detail, "invalid version \"" + c.text + "\": " + c.reason);
  }
}

TEST(SemanticVersion, PrecedenceFollowsTheOrderingRules) {
  // Strictly increasing precedence.
  const std::vector<std::string> ascending = {
      "0.9.99",
      "1.0.0-2",
      "1.0.0-10",
      "1.0.0-99999999999999999999",  // numeric, however long, before alphanumeric
      "1.0.0-A",                     // ASCII order: upper case first
      "1.0.0-alpha",
      "1.0.0-alpha.1",
      "1.0.0-alpha.beta",
      "1.0.0-beta",
      "1.0.0-beta.2",
      "1.0.0-beta.11",
      "1.0.0-rc.1",
      "1.0.0",
      "1.9.0",
      "1.10.0",
      "2.0.0",
      "2.1.0",
      "2.1.1",
      "18446744073709551615.0.0",
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      SCOPED_TRACE(ascending[i] + " vs " + ascending[j]);
      // Every ordered pair is checked, including each version against itself, against the order of
      // the indices. Equal indices must compare equivalent and lower indices less, so the list
      // must be strictly increasing.
      EXPECT_EQ(shell::comparePrecedence(parsed(ascending[i]), parsed(ascending[j])), i <=> j);
    }
  }
}

TEST(SemanticVersion, BuildMetadataTakesNoPartInPrecedence) {
  const std::vector<std::pair<std::string, std::string>> equivalent = {
      {"1.0.0+build.1", "1.0.0+build.2"},
      {"1.0.0", "1.0.0+20130313144700"},
      {"1.0.0-alpha+001", "1.0.0-alpha"},
  };
  for (const auto& [a, b] : equivalent) {
    SCOPED_TRACE(a + " vs " + b);
    // Build identifiers take no part in comparePrecedence, so each pair is equivalent in
    // precedence.
    EXPECT_EQ(shell::comparePrecedence(parsed(a), parsed(b)), std::weak_ordering::equivalent);
    // operator== does compare the build list, so the two values still differ.
    EXPECT_NE(parsed(a), parsed(b));
  }
}

}  // namespace
