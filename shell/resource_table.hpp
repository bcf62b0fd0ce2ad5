#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace shell {

// Something native that a page holds by a numeric id (an image, a menu, ...).
class Resource {
 public:
  virtual ~Resource() = default;
};

using ResourceId = std::uint32_t;

// The application's open resources. Ids are never reused.
class ResourceTable {
 public:
  ResourceId add(std::unique_ptr<Resource> resource);
  // Releases the resource; false when no resource has the id.
  bool close(ResourceId id);

 private:
  std::mutex lock_;
  std::map<ResourceId, std::unique_ptr<Resource>> resources_;
  ResourceId nextId_ = 1;
};

}  // namespace shell
