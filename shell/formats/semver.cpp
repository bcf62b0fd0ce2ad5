// Parsing and comparing semantic versions.
#include "shell/formats/semver.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <tuple>
#include <utility>

namespace shell {

namespace {

// The error kind of every error made in this file.
constexpr const char* kErrorKind = "SemanticVersionError";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifierCharacter(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool isNumeric(std::string_view identifier) { return std::ranges::all_of(identifier, isDigit); }

// "0" alone is a valid number; "01" is not.
bool hasLeadingZero(std::string_view number) { return number.size() > 1 && number[0] == '0'; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Always yields at least one part. "" gives one empty part, "1..2" gives "1", "", "2", and a
// trailing dot gives a trailing empty part; callers reject the empty ones. When no dot is found,
// dot - start wraps around, and substr clamps it to the end.
std::vector<std::string_view> splitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// One number of the version core; the error detail says what is wrong.
Result<std::uint64_t> parseCoreNumber(std::string_view digits, std::string_view name) {
  // Errors read, for example, `minor version number "01" has a leading zero`.
  std::string what = std::string(name) + " version number";
  if (digits.empty()) return Error{kErrorKind, what + " is empty"};
  if (!isNumeric(digits)) {
    return Error{kErrorKind, what + " " + quoted(digits) + " holds a character other than a digit"};
  }
  if (hasLeadingZero(digits)) {
    return Error{kErrorKind, what + " " + quoted(digits) + " has a leading zero"};
  }
  // The digit and leading-zero checks come first, so from_chars always consumes the whole text and
  // overflow is the only failure left, e.g. "18446744073709551616".
  std::uint64_t value = 0;
  auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (status == std::errc::result_out_of_range) {
    return Error{kErrorKind, what + " " + quoted(digits) + " exceeds " +
                                 std::to_string(std::numeric_limits<std::uint64_t>::max())};
  }
  return value;
}

// The identifiers after '-' (pre-release) or '+' (build metadata).
Result<std::vector<std::string>> parseIdentifiers(std::string_view text, bool prerelease) {
  std::string what = prerelease ? "pre-release identifier" : "build metadata identifier";
  std::vector<std::string> identifiers;
  for (std::string_view identifier : splitAtDots(text)) {
    if (identifier.empty()) return Error{kErrorKind, "empty " + what};
    if (!std::ranges::all_of(identifier, isIdentifierCharacter)) {
      return Error{kErrorKind,
                   what + " " + quoted(identifier) + " holds a character other than [0-9A-Za-z-]"};
    }
    // Only numeric pre-release identifiers must not start with zero. Build identifiers such as
    // "001", and alphanumeric ones such as "0a", are accepted.
    if (prerelease && isNumeric(identifier) && hasLeadingZero(identifier)) {
      return Error{kErrorKind,
                   "numeric " + what + " " + quoted(identifier) + " has a leading zero"};
    }
    identifiers.emplace_back(identifier);
  }
  return identifiers;
}

Error invalidVersion(std::string_view text, const std::string& reason) {
  return Error{kErrorKind, "invalid version " + quoted(text) + ": " + reason};
}

// The version core's numbers in text order, with their names for errors.
constexpr std::array<std::pair<std::uint64_t SemanticVersion::*, std::string_view>, 3>
    kCoreNumbers = {{{&SemanticVersion::major, "major"},
                     {&SemanticVersion::minor, "minor"},
                     {&SemanticVersion::patch, "patch"}}};

// Numeric identifiers sort before alphanumeric ones. Numbers are ordered by length first, so "9" <
// "10". Other identifiers are compared byte by byte, so "Z" < "a".
std::weak_ordering compareIdentifiers(const std::string& a, const std::string& b) {
  bool numericA = isNumeric(a);
  bool numericB = isNumeric(b);
  if (numericA != numericB)
    return numericA ? std::weak_ordering::less : std::weak_ordering::greater;
  // Numeric identifiers have no leading zeros: the longer one is the larger.
  if (numericA && a.size() != b.size()) return a.size() <=> b.size();
  return a <=> b;
}

// Empty identifiers give ""; text() skips that case anyway.
std::string joined(const std::vector<std::string>& identifiers) {
  std::string out;
  for (const std::string& identifier : identifiers) {
    if (!out.empty()) out += '.';
    out += identifier;
  }
  return out;
}

}  // namespace

// Build metadata is written after the pre-release part, in the same order parseSemanticVersion
// reads them.
std::string SemanticVersion::text() const {
  std::string out =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!prerelease.empty()) out += "-" + joined(prerelease);
  if (!build.empty()) out += "+" + joined(build);
  return out;
}

// Example: "1.2.3-rc.1+b-5" splits at '+' into "1.2.3-rc.1" and build "b-5". It then splits at the
// first '-' into core "1.2.3" and pre-release "rc.1". A '-' after the '+' belongs to the build,
// and a later '-' in the pre-release stays in it ("1.0.0-a-b" has pre-release "a-b").
Result<SemanticVersion> parseSemanticVersion(std::string_view text) {
  // The core holds only digits and dots: the first '-' starts the pre-release
  // part and the first '+' the build metadata.
  std::size_t plus = text.find('+');
  std::string_view beforeBuild = text.substr(0, plus);
  std::size_t dash = beforeBuild.find('-');

  std::vector<std::string_view> core = splitAtDots(beforeBuild.substr(0, dash));
  // Anything but three parts fails: "1.2" has 2, "" has 1.
  if (core.size() != 3) {
    return invalidVersion(text, "expected major.minor.patch, found " + std::to_string(core.size()) +
                                    " dot-separated part(s)");
  }
  SemanticVersion version;
  // Numbers are parsed in text order, so the first bad one is the one reported.
  for (std::size_t i = 0; i < kCoreNumbers.size(); ++i) {
    auto [field, name] = kCoreNumbers[i];
    auto number = parseCoreNumber(core[i], name);
    if (!number.ok()) return invalidVersion(text, number.error().detail);
    version.*field = number.value();
  }
  // A bare trailing '-' or '+' leaves an empty identifier, which parseIdentifiers rejects.
  if (dash != std::string_view::npos) {
    auto identifiers = parseIdentifiers(beforeBuild.substr(dash + 1), true);
    if (!identifiers.ok()) return invalidVersion(text, identifiers.error().detail);
    version.prerelease = std::move(identifiers).value();
  }
  if (plus != std::string_view::npos) {
    auto identifiers = parseIdentifiers(text.substr(plus + 1), false);
    if (!identifiers.ok()) return invalidVersion(text, identifiers.error().detail);
    version.build = std::move(identifiers).value();
  }
  return version;
}

std::weak_ordering comparePrecedence(const SemanticVersion& a, const SemanticVersion& b) {
  auto core = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch);
  if (core != 0) return core;
  // A pre-release comes before its normal version.
  if (a.prerelease.empty() || b.prerelease.empty()) {
    return a.prerelease.empty() <=> b.prerelease.empty();
  }
  // Identifiers are compared pairwise. When all shared ones are equal, the shorter list comes
  // first: "alpha" < "alpha.1" < "alpha.beta".
  return std::lexicographical_compare_three_way(a.prerelease.begin(), a.prerelease.end(),
                                                b.prerelease.begin(), b.prerelease.end(),
                                                compareIdentifiers);
}

}  // namespace shell
