/*
 * Hands out ids from a counter and keeps each resource in a map, all under one mutex. Adding while
 * kMaxOpen entries are already open throws ResourceLimitError and gives no id. Close removes the
 * entry.
 */
#include "shell/resource_table.hpp"

#include <string>

namespace shell {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard guard(lock_);
  if (resources_.size() >= kMaxOpen) {
    throw ResourceLimitError("too many open resources (at most " + std::to_string(kMaxOpen) +
                             "); close some first");
  }
  ResourceId id = nextId_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

bool ResourceTable::close(ResourceId id) {
  // The resource is declared before the guard, so it is destroyed after the guard. Its destructor
  // therefore runs without the table's non-recursive mutex held, and may call back into the table
  // without deadlocking.
  std::shared_ptr<Resource> released;  // destroyed after the lock is let go
  std::lock_guard guard(lock_);
  auto it = resources_.find(id);
  if (it == resources_.end()) return false;
  released = std::move(it->second);
  resources_.erase(it);
  return true;
}

}  // namespace shell
