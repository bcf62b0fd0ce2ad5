// The access gate: the catalogues, the allow and deny tables and the scope stores.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <vector>

#include "shell/acl/command_grant.hpp"
#include "shell/acl/origin.hpp"
#include "shell/acl/permission_catalog.hpp"
#include "shell/acl/resolved_access.hpp"

namespace shell {

// Values derived from scopes, one per type.
struct ScopeStateStore {
  std::mutex lock;
  std::map<std::type_index, std::any> values;
};

// The run-time access control: decides which grants cover a command call.
// Move-only; it owns the catalogues, the resolved access and the state stores.
class AccessGate {
 public:
  // A gate that grants nothing.
  AccessGate();
  AccessGate(AccessCatalog catalog, ResolvedAccess access);

  AccessGate(AccessGate&&) = default;
  AccessGate& operator=(AccessGate&&) = default;
  AccessGate(const AccessGate&) = delete;
  AccessGate& operator=(const AccessGate&) = delete;

  // The allowed grants under the full name, as sent, that cover a call from
  // this window, web view and origin, in list order. Nothing when a denial
  // covers the call.
  std::vector<const CommandGrant*> resolveAccess(std::string_view fullName,
                                                 std::string_view windowLabel,
                                                 std::string_view webviewLabel,
                                                 const Origin& origin) const;

  bool applicationCommandsControlled() const { return access_.applicationCommandsControlled; }
  const AccessCatalog& catalog() const { return catalog_; }
  const ResolvedAccess& access() const { return access_; }
  // One store per key of the command-scope table.
  const std::map<std::uint64_t, ScopeStateStore>& commandScopeState() const {
    return commandScopeState_;
  }
  const ScopeStateStore& globalScopeState() const { return *globalScopeState_; }

 private:
  AccessCatalog catalog_;
  ResolvedAccess access_;
  std::map<std::uint64_t, ScopeStateStore> commandScopeState_;
  std::unique_ptr<ScopeStateStore> globalScopeState_;
};

}  // namespace shell
