// Menu nodes as page resources: reading ids, describing nodes.
#include "shell/plugins/menu_resource.hpp"

#include <nlohmann/json.hpp>

#include "shell/plugins/arguments.hpp"

namespace shell {

namespace {

// Any failure to get a MenuResource for the id becomes an argument error that names the id.
Result<std::shared_ptr<menu::MenuNode>> openNode(ResourceTable& resources, ResourceId id) {
  auto resource = resources.get<MenuResource>(id);
  if (!resource)
    return argumentError("no open menu or menu item has the resource id " + std::to_string(id));
  return resource->node;
}

}  // namespace

Result<std::shared_ptr<menu::MenuNode>> nodeArgument(ResourceTable& resources,
                                                     const nlohmann::json& args,
                                                     std::string_view key) {
  auto id = argument<ResourceId>(args, key);
  if (!id.ok()) return id.error();
  return openNode(resources, id.value());
}

Result<std::vector<std::shared_ptr<menu::MenuNode>>> nodeListArgument(ResourceTable& resources,
                                                                      const nlohmann::json& args,
                                                                      std::string_view key) {
  // Each id in the list is turned into a node through openNode. The string is the wording for the
  // expected type of the argument.
  return wholeNumberListArgument<ResourceId>(
      args, key, "a list of ids", [&](ResourceId id) { return openNode(resources, id); });
}

Result<nlohmann::json> describe(ResourceTable& resources, backend::PageId owner,
                                const std::shared_ptr<menu::MenuNode>& node) {
  // A node keeps its handle while a resource holds it. Describing the same node twice gives the
  // same rid and adds no second entry. Once MenuResource's destructor clears the handle, the next
  // describe adds a fresh entry.
  if (!node->handle) {
    auto added = resources.add(owner, std::make_shared<MenuResource>(node));
    if (!added.ok()) return added.error();
    // The handle is set before the answer is built, so the rid sent to the page and the node's
    // handle always agree.
    node->handle = added.value();
  }
  return nlohmann::json{
      {"rid", *node->handle}, {"id", node->id}, {"kind", menu::kindName(node->kind)}};
}

}  // namespace shell
