// Native things a page holds by numeric id, with the count cap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "shell/platform/backend_window.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// Something native that a page holds by a numeric id (an image, a menu, ...).
class Resource {
 public:
  virtual ~Resource() = default;
};

using ResourceId = std::uint32_t;

// The application's open resources, each owned by the page that opened it.
// Ids are never reused. What a resource holds is counted where it
// is held (see held_budget.hpp): it may outlive its id.
class ResourceTable {
 public:
  // The most resources one page may have open.
  static constexpr std::size_t kMaxOpen = 10000;

  // Adds a resource of the page `owner` and gives its id; an error (kind
  // "ResourceLimit") when that page has its most open.
  Result<ResourceId> add(backend::PageId owner, std::shared_ptr<Resource> resource);
  // Releases the resource; false when no resource has the id.
  bool close(ResourceId id);
  // Releases every resource of `owner`: its page is gone.
  void closeOwnedBy(backend::PageId owner);
  // The open resource of the id if it is a T, else null.
  template <class T>
  std::shared_ptr<T> get(ResourceId id) {
    std::lock_guard guard(lock_);
    auto it = resources_.find(id);
    return it == resources_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second.resource);
  }

 private:
  std::mutex lock_;
  struct Held {
    std::shared_ptr<Resource> resource;
    backend::PageId owner;
  };
  std::map<ResourceId, Held> resources_;
  std::map<backend::PageId, std::size_t> openPerPage_;
  ResourceId nextId_ = 1;
};

}  // namespace shell
