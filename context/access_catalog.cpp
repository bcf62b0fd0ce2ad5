#include "context/access_catalog.hpp"

#include "context/catalog_sources.hpp"

namespace tolvark {

namespace {

using CommandList = std::vector<std::string> shell::PermissionEntry::Commands::*;

// What a permission does with its command: its identifier's prefix and the
// list the command goes in. Allow entries are built first, then deny entries.
struct Effect {
  std::string_view prefix;
  CommandList list;
};
constexpr Effect kEffects[] = {
    {"allow-", &shell::PermissionEntry::Commands::allow},
    {"deny-", &shell::PermissionEntry::Commands::deny},
};

std::string permissionIdentifier(std::string_view prefix, std::string_view command) {
  std::string identifier(prefix);
  for (char c : command) identifier += c == '_' ? '-' : c;
  return identifier;
}

shell::PermissionSet defaultSet(std::span<const std::string_view> references) {
  shell::PermissionSet set;
  set.identifier = "default";
  set.description = "";
  set.permissions.reserve(references.size());
  for (std::string_view reference : references) set.permissions.emplace_back(reference);
  return set;
}

shell::OrderedMap<shell::PermissionEntry> permissionEntries(
    std::span<const std::string_view> commands) {
  shell::OrderedMap<shell::PermissionEntry> permissions;
  for (const Effect& effect : kEffects) {
    for (std::string_view command : commands) {
      std::string key = permissionIdentifier(effect.prefix, command);
      shell::PermissionEntry entry;
      entry.identifier = key;
      (entry.commands.*effect.list).emplace_back(command);
      // An entry that the insert hands back is released here.
      (void)permissions.insert(std::move(key), std::move(entry));
    }
  }
  return permissions;
}

}  // namespace

shell::AccessCatalog buildAccessCatalog() {
  shell::AccessCatalog catalog;
  for (const CatalogSource& source : catalogSources()) {
    shell::PermissionCatalog entry;
    entry.defaultSet = defaultSet(source.defaultSet);
    entry.permissions = permissionEntries(source.commands);
    // A catalogue that the insert hands back is released here.
    (void)catalog.insert(std::string(source.key), std::move(entry));
  }
  return catalog;
}

}  // namespace tolvark
