#include "shell/resource_table.hpp"

namespace shell {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard guard(lock_);
  ResourceId id = nextId_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

bool ResourceTable::close(ResourceId id) {
  std::shared_ptr<Resource> released;
  std::lock_guard guard(lock_);
  auto it = resources_.find(id);
  if (it == resources_.end()) return false;
  released = std::move(it->second);
  resources_.erase(it);
  return true;
}

}  // namespace shell
