// The security section: content-security policy, capabilities, scopes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/formats/json_value.hpp"

namespace shell {

// A content-security policy as the header carries it.
using ContentSecurityPolicy = std::string;

// Keep the shell from adding its sources to the pages' policies: for every
// directive (true), for none (false), or for the listed directives.
using CspModificationOptOut = std::variant<bool, std::vector<std::string>>;

// Allow and deny lists; deny wins.
struct FsScopeRules {
  std::vector<std::filesystem::path> allow{};
  std::vector<std::filesystem::path> deny{};
  // Wildcards match a leading dot only where it is written out.
  bool requireLiteralLeadingDot = false;

  bool operator==(const FsScopeRules&) const = default;
};

// The paths a file-serving feature may reach: a plain list of allowed
// paths, or allow and deny lists.
using FsScope = std::variant<std::vector<std::filesystem::path>, FsScopeRules>;

struct AssetProtocolConfig {
  FsScope scope{};
  bool enable = false;

  bool operator==(const AssetProtocolConfig&) const = default;
};

// Pages talk to the shell directly.
struct BrownfieldPattern {
  bool operator==(const BrownfieldPattern&) const = default;
};

// Pages talk to the shell through an isolating frame served from `dir`.
struct IsolationPattern {
  std::filesystem::path dir{};

  bool operator==(const IsolationPattern&) const = default;
};

using SecurityPattern = std::variant<BrownfieldPattern, IsolationPattern>;

// A capability named by its identifier, or written out inline.
using CapabilityEntry = std::variant<std::string, JsonValue>;

// Values of response headers added to the shell's own responses.
struct HeaderConfig {
  std::optional<std::string> accessControlAllowCredentials{};
  std::optional<std::string> accessControlAllowHeaders{};
  std::optional<std::string> accessControlAllowMethods{};
  std::optional<std::string> accessControlExposeHeaders{};
  std::optional<std::string> accessControlMaxAge{};
  std::optional<std::string> crossOriginEmbedderPolicy{};
  std::optional<std::string> crossOriginOpenerPolicy{};
  std::optional<std::string> crossOriginResourcePolicy{};
  std::optional<std::string> permissionsPolicy{};
  std::optional<std::string> referrerPolicy{};
  std::optional<std::string> serviceWorkerAllowed{};
  std::optional<std::string> timingAllowOrigin{};
  std::optional<std::string> xContentTypeOptions{};

  bool operator==(const HeaderConfig&) const = default;
};

struct SecurityConfig {
  std::optional<ContentSecurityPolicy> csp{};
  // Used instead of `csp` in development.
  std::optional<ContentSecurityPolicy> devCsp{};
  bool freezePrototype = false;
  CspModificationOptOut dangerousDisableAssetCspModification = false;
  AssetProtocolConfig assetProtocol{};
  SecurityPattern pattern = BrownfieldPattern{};
  std::vector<CapabilityEntry> capabilities{};
  std::optional<HeaderConfig> headers{};

  bool operator==(const SecurityConfig&) const = default;
};

}  // namespace shell
