// The "image" plugin: RGBA images that a page makes and reads back by id.
//
//   new         {rgba: [byte...], width, height}  -> rid
//   from_bytes  {bytes: [byte...]} (a PNG file)    -> rid
//   from_path   {path: "/absolute/file.png"}       -> rid
//   rgba        {rid}                              -> [byte...]
//   size        {rid}                              -> {width, height}
//
// Bytes are JSON arrays of whole numbers from 0 to 255; ids are numbers.
// `plugin:resources|close` releases an image's id. An image is at most
// 2048 x 2048 pixels; its pixels count against 256 MiB in all until nothing
// (its id, a menu icon) holds it.

#include <array>

#include "shell/app/app.hpp"
#include "shell/app/held_budget.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/formats/file_bytes.hpp"
#include "shell/formats/image_codec.hpp"
#include "shell/formats/json_bytes.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/image_resource.hpp"

namespace shell {

namespace {

struct Images {
  std::shared_ptr<HeldBudget> pixels = std::make_shared<HeldBudget>(
      kMaxHeldImageBytes, "images would hold more than " + std::to_string(kMaxHeldImageBytes) +
                              " bytes of pixels; close some, and take them out of the menus "
                              "that show them, first");
};

// The image with the charge for its pixels, which lives as long as the last
// holder of the image.
struct ChargedImage {
  Image image;
  HeldBudget::Charge charge;
};

Result<std::shared_ptr<const Image>> charged(HeldBudget& pixels, Image image) {
  auto charge = pixels.take(image.rgba().size());
  if (!charge.ok()) return charge.error();
  auto holder = std::make_shared<const ChargedImage>(
      ChargedImage{std::move(image), std::move(charge).value()});
  return std::shared_ptr<const Image>(holder, &holder->image);
}

Result<std::vector<std::uint8_t>> bytesArgument(const nlohmann::json& args, std::string_view key) {
  return wholeNumberListArgument<std::uint8_t>(args, key,
                                               "a list of bytes, whole numbers from 0 to 255");
}

CommandResult opened(Images& images, Invocation& call, Result<Image> image) {
  if (!image.ok()) return commandError(image.error().detail);
  auto shared = charged(*images.pixels, std::move(image).value());
  if (!shared.ok()) return commandError(shared.error().detail);
  auto id = call.app.resources().add(call.page, std::make_shared<ImageResource>(shared.value()));
  if (!id.ok()) return id.error();
  return nlohmann::json(id.value());
}

CommandResult fromRgba(Images& images, Invocation& call) {
  auto rgba = bytesArgument(call.args, "rgba");
  if (!rgba.ok()) return rgba.error();
  auto width = argument<std::uint32_t>(call.args, "width");
  if (!width.ok()) return width.error();
  auto height = argument<std::uint32_t>(call.args, "height");
  if (!height.ok()) return height.error();
  return opened(images, call,
                imageFromRgba(std::move(rgba).value(), width.value(), height.value()));
}

CommandResult fromBytes(Images& images, Invocation& call) {
  auto bytes = bytesArgument(call.args, "bytes");
  if (!bytes.ok()) return bytes.error();
  return opened(images, call, decodePng(bytes.value()));
}

CommandResult fromPath(Images& images, Invocation& call) {
  auto path = argument<std::string>(call.args, "path");
  if (!path.ok()) return path.error();
  auto bytes = readRegularFile(path.value(), kMaxImageBytes);
  if (!bytes.ok()) return commandError(bytes.error().detail);
  return opened(images, call, decodePng(bytes.value()));
}

CommandResult rgba(Images&, Invocation& call) {
  auto image = imageArgument(call.app.resources(), call.args, "rid");
  if (!image.ok()) return image.error();
  // Written from the bytes: a tree of one JSON value a byte is too big.
  std::shared_ptr<const Image> held = std::move(image).value();
  return JsonText{jsonByteListBound(held->rgba().size()),
                  [held] { return jsonByteList(held->rgba()); }};
}

CommandResult size(Images&, Invocation& call) {
  auto image = imageArgument(call.app.resources(), call.args, "rid");
  if (!image.ok()) return image.error();
  return nlohmann::json{{"width", image.value()->width}, {"height", image.value()->height}};
}

const std::array<Command<Images>, 5> kCommands = {{
    {"from_bytes", fromBytes},
    {"from_path", fromPath},
    {"new", fromRgba},
    {"rgba", rgba},
    {"size", size},
}};

}  // namespace

Result<std::shared_ptr<const Image>> imageArgument(ResourceTable& resources,
                                                   const nlohmann::json& args,
                                                   std::string_view key) {
  auto id = argument<ResourceId>(args, key);
  if (!id.ok()) return id.error();
  auto image = resources.get<ImageResource>(id.value());
  if (!image)
    return argumentError("no open image has the resource id " + std::to_string(id.value()));
  return image->image;
}

std::unique_ptr<Plugin> makeImagePlugin() {
  return std::make_unique<TablePlugin<Images>>("image", kCommands);
}

}  // namespace shell
