// One grant of a command: execution context, window and web-view patterns, scope.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "shell/formats/glob.hpp"
#include "shell/formats/ordered_map.hpp"

namespace shell {

// The grant holds for the application's own pages.
struct LocalContext {
  bool operator==(const LocalContext&) const = default;
};

// The grant holds for remote pages whose address the pattern matches; copies
// of a grant share the compiled pattern.
struct RemoteContext {
  std::shared_ptr<const GlobPattern> url;
  bool operator==(const RemoteContext& other) const {
    return url == other.url || (url && other.url && *url == *other.url);
  }
};

using ExecutionContext = std::variant<LocalContext, RemoteContext>;

// One grant of one command: from which pages, to which windows or web views.
struct CommandGrant {
  ExecutionContext context;
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
  // Key into the command-scope table.
  std::optional<std::uint64_t> scopeId;

  bool operator==(const CommandGrant&) const = default;
};

// Grants by full command name ("plugin:window|title").
using CommandGrantTable = OrderedMap<std::vector<CommandGrant>>;

}  // namespace shell
