// Menus and their entries as resources a page holds by id.
#pragma once

// Menus and their entries as resources that a page holds by id.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "shell/app/resource_table.hpp"
#include "shell/menu/menu_node.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// The most menus, menu items and places of entries in menus that the pages
// may have the host hold at once, whether by an id or inside other nodes:
// ten times what one shown menu can show, and a model of at most some tens
// of megabytes.
inline constexpr std::uint64_t kMaxMenuNodesAndEntries = 100000;

// The page's handle on a node. Closing it leaves the node where it stands in
// menus; the node forgets the id.
struct MenuResource final : Resource {
  explicit MenuResource(std::shared_ptr<menu::MenuNode> node) : node(std::move(node)) {}
  ~MenuResource() override { node->handle.reset(); }
  std::shared_ptr<menu::MenuNode> node;
};

// The node whose id is the argument `key`; an error when the argument is
// missing or mistyped or the id names no open menu or entry.
Result<std::shared_ptr<menu::MenuNode>> nodeArgument(ResourceTable& resources,
                                                     const nlohmann::json& args,
                                                     std::string_view key);
// The nodes of a list of ids under `key`.
Result<std::vector<std::shared_ptr<menu::MenuNode>>> nodeListArgument(ResourceTable& resources,
                                                                      const nlohmann::json& args,
                                                                      std::string_view key);

// {rid, id, kind}: what the page learns of a node. A node that no page holds
// a handle on gets a new one, owned by the page `owner`; an error when the
// resource table is full.
Result<nlohmann::json> describe(ResourceTable& resources, backend::PageId owner,
                                const std::shared_ptr<menu::MenuNode>& node);

}  // namespace shell
