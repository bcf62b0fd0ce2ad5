// Permission catalogues: default sets and allow/deny permissions by identifier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/formats/json_value.hpp"
#include "shell/formats/ordered_map.hpp"

namespace shell {

// A target platform of the shell.
enum class TargetPlatform : std::uint8_t { Linux, MacOS, Windows, Android, IOS };

// A named group of permission references.
struct PermissionSet {
  std::string identifier;
  std::string description;
  // References, in their own order: bare identifiers of the same catalogue,
  // or "<catalogue key>:<name>".
  std::vector<std::string> permissions;

  bool operator==(const PermissionSet&) const = default;
};

// One permission: the commands it allows and denies, with optional scopes.
struct PermissionEntry {
  struct Commands {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
    bool operator==(const Commands&) const = default;
  };
  struct Scopes {
    std::optional<std::vector<JsonValue>> allow;
    std::optional<std::vector<JsonValue>> deny;
    bool operator==(const Scopes&) const = default;
  };

  std::string identifier;
  Commands commands;
  std::optional<std::string> description;
  Scopes scope;
  // Absent: every platform.
  std::optional<std::vector<TargetPlatform>> platforms;
  // Never zero when present.
  std::optional<std::uint64_t> version;

  bool operator==(const PermissionEntry&) const = default;
};

// The permissions of one plugin (or of the shell as a whole).
struct PermissionCatalog {
  std::optional<PermissionSet> defaultSet;
  std::optional<JsonValue> globalScopeSchema;
  OrderedMap<PermissionEntry> permissions;
  OrderedMap<PermissionSet> permissionSets;

  bool operator==(const PermissionCatalog&) const = default;
};

// The shell's permission catalogues by key ("core", "core:window", ...).
using AccessCatalog = OrderedMap<PermissionCatalog>;

}  // namespace shell
