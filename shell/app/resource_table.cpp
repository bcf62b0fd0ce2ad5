// Adding, closing and owner-wide closing of page resources.
#include "shell/app/resource_table.hpp"

#include <string>
#include <vector>

namespace shell {

// operator[] gives a page's first add a zero count; with kMaxOpen 10000, a page's 10001st open
// resource fails and takes no id.
Result<ResourceId> ResourceTable::add(backend::PageId owner, std::shared_ptr<Resource> resource) {
  std::lock_guard guard(lock_);
  std::size_t& open = openPerPage_[owner];
  if (open >= kMaxOpen) {
    return Error{"ResourceLimit", "too many open resources (at most " + std::to_string(kMaxOpen) +
                                      "); close some first"};
  }
  ResourceId id = nextId_++;
  resources_.emplace(id, Held{std::move(resource), owner});
  ++open;
  return id;
}

bool ResourceTable::close(ResourceId id) {
  std::shared_ptr<Resource> released;  // destroyed after the lock is let go
  std::lock_guard guard(lock_);
  auto it = resources_.find(id);
  if (it == resources_.end()) return false;
  released = std::move(it->second.resource);
  auto count = openPerPage_.find(it->second.owner);
  // The count entry exists for any open resource, since add created it; erasing it at zero keeps
  // only pages with open resources in openPerPage_.
  if (--count->second == 0) openPerPage_.erase(count);
  resources_.erase(it);
  return true;
}

// Dropping the whole count entry matches removing every resource of the owner, so a later add for
// that page starts again at zero.
void ResourceTable::closeOwnedBy(backend::PageId owner) {
  std::vector<std::shared_ptr<Resource>> released;  // destroyed after the lock is let go
  std::lock_guard guard(lock_);
  std::erase_if(resources_, [&](auto& entry) {
    if (entry.second.owner != owner) return false;
    released.push_back(std::move(entry.second.resource));
    return true;
  });
  openPerPage_.erase(owner);
}

}  // namespace shell
