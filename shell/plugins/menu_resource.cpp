#include "shell/plugins/menu_resource.hpp"

#include <nlohmann/json.hpp>

#include "shell/plugins/arguments.hpp"

namespace shell {

namespace {

std::shared_ptr<menu::MenuNode> openNode(ResourceTable& resources, ResourceId id) {
  auto resource = resources.get<MenuResource>(id);
  if (!resource)
    throw ArgumentError("no open menu or menu item has the resource id " + std::to_string(id));
  return resource->node;
}

}  // namespace

std::shared_ptr<menu::MenuNode> nodeArgument(ResourceTable& resources, const nlohmann::json& args,
                                             std::string_view key) {
  return openNode(resources, argument<ResourceId>(args, key));
}

std::vector<std::shared_ptr<menu::MenuNode>> nodeListArgument(ResourceTable& resources,
                                                              const nlohmann::json& args,
                                                              std::string_view key) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) {
    throw ArgumentError("missing argument `" + std::string(key) + "`");
  }
  if (!it->is_array()) {
    throw ArgumentError("invalid argument `" + std::string(key) + "`: expected a list of ids");
  }
  std::vector<std::shared_ptr<menu::MenuNode>> nodes;
  for (const auto& value : *it) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINT32_MAX) {
      throw ArgumentError("invalid argument `" + std::string(key) + "`: expected a list of ids");
    }
    nodes.push_back(openNode(resources, value.get<ResourceId>()));
  }
  return nodes;
}

nlohmann::json describe(ResourceTable& resources, backend::WindowId owner,
                        const std::shared_ptr<menu::MenuNode>& node) {
  if (!node->handle) node->handle = resources.add(owner, std::make_shared<MenuResource>(node));
  return {{"rid", *node->handle}, {"id", node->id}, {"kind", menu::kindName(node->kind)}};
}

}  // namespace shell
