#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "shell/image.hpp"
#include "shell/resource_table.hpp"

namespace shell {

// An image a page holds by resource id. Images never change, so menus that
// show one share it.
struct ImageResource final : Resource {
  explicit ImageResource(std::shared_ptr<const Image> image) : image(std::move(image)) {}
  std::shared_ptr<const Image> image;
};

// The open image whose id is the argument `key`; an ArgumentError when the
// id names no open image.
std::shared_ptr<const Image> imageArgument(ResourceTable& resources, const nlohmann::json& args,
                                           std::string_view key);

}  // namespace shell
