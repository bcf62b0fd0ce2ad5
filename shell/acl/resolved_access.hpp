// The resolved access tables that the gate is built from.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "shell/acl/command_grant.hpp"
#include "shell/formats/json_value.hpp"
#include "shell/formats/ordered_map.hpp"

namespace shell {

// The scope values that go with a grant or with a plugin as a whole.
struct ResolvedScope {
  std::vector<JsonValue> allow;
  std::vector<JsonValue> deny;

  bool operator==(const ResolvedScope&) const = default;
};

// An application's resolved access, handed to the gate's constructor.
struct ResolvedAccess {
  CommandGrantTable allowed;
  CommandGrantTable denied;
  std::map<std::uint64_t, ResolvedScope> commandScopes;
  OrderedMap<ResolvedScope> globalScopes;
  // The application's own commands (no "plugin:" prefix) are under access control.
  bool applicationCommandsControlled = false;
};

}  // namespace shell
