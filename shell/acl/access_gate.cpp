// The access query: which grants of a command match a call's window, web view and origin.
#include "shell/acl/access_gate.hpp"

#include <algorithm>

namespace shell {

namespace {

// A local grant covers only local origins. A remote grant needs a remote origin with a known
// address and its own pattern, and that pattern is matched against the origin's URL text.
bool coversOrigin(const ExecutionContext& context, const Origin& origin) {
  if (std::holds_alternative<LocalContext>(context)) return origin.kind == Origin::Kind::Local;
  const auto& remote = std::get<RemoteContext>(context);
  return origin.kind == Origin::Kind::Remote && origin.url && remote.url &&
         remote.url->matches(origin.url->text());
}

// An empty pattern list matches nothing, so a grant without web-view patterns can still match
// through its window patterns.
bool anyMatches(const std::vector<GlobPattern>& patterns, std::string_view label) {
  return std::ranges::any_of(
      patterns, [label](const GlobPattern& pattern) { return pattern.matches(label); });
}

// The command is looked up by its exact full name, and an unknown name gives an empty list. The
// pointers that come back point into the table's grant lists.
std::vector<const CommandGrant*> coveringGrants(const CommandGrantTable& table,
                                                std::string_view fullName,
                                                std::string_view windowLabel,
                                                std::string_view webviewLabel,
                                                const Origin& origin) {
  std::vector<const CommandGrant*> covering;
  const std::vector<CommandGrant>* grants = table.find(fullName);
  if (grants == nullptr) return covering;
  for (const CommandGrant& grant : *grants) {
    if (coversOrigin(grant.context, origin) &&
        (anyMatches(grant.webviews, webviewLabel) || anyMatches(grant.windows, windowLabel)))
      covering.push_back(&grant);
  }
  return covering;
}

}  // namespace

AccessGate::AccessGate() : AccessGate(AccessCatalog{}, ResolvedAccess{}) {}

// The global store sits behind a pointer because its mutex cannot move, and this keeps the gate
// movable.
AccessGate::AccessGate(AccessCatalog catalog, ResolvedAccess access)
    : catalog_(std::move(catalog)),
      access_(std::move(access)),
      globalScopeState_(std::make_unique<ScopeStateStore>()) {
  // One empty store is created up front for each command-scope key, so the const accessor can
  // reach every key's store.
  for (const auto& entry : access_.commandScopes) commandScopeState_.try_emplace(entry.first);
}

std::vector<const CommandGrant*> AccessGate::resolveAccess(std::string_view fullName,
                                                           std::string_view windowLabel,
                                                           std::string_view webviewLabel,
                                                           const Origin& origin) const {
  // Denials win: if any deny grant covers the call, it is refused before the allow table is read.
  if (!coveringGrants(access_.denied, fullName, windowLabel, webviewLabel, origin).empty())
    return {};
  return coveringGrants(access_.allowed, fullName, windowLabel, webviewLabel, origin);
}

}  // namespace shell
