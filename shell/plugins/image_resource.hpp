// Images as resources a page holds by id, and their held-bytes cap.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "shell/app/resource_table.hpp"
#include "shell/formats/image.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

// The most bytes of pixels that the images pages made may hold at once. An
// image counts while anything holds it: its id, a menu entry's icon, a
// shown menu.
inline constexpr std::uint64_t kMaxHeldImageBytes = std::uint64_t{256} << 20;

// An image a page holds by resource id. Images never change, so menus that
// show one share it.
struct ImageResource final : Resource {
  explicit ImageResource(std::shared_ptr<const Image> image) : image(std::move(image)) {}
  std::shared_ptr<const Image> image;
};

// The open image whose id is the argument `key`; an error when the argument
// is missing or mistyped or the id names no open image.
Result<std::shared_ptr<const Image>> imageArgument(ResourceTable& resources,
                                                   const nlohmann::json& args,
                                                   std::string_view key);

}  // namespace shell
