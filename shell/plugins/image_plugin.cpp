// The "image" plugin: RGBA images that a page makes and reads back by id.
//
//   new         {rgba: [byte...], width, height}  -> rid
//   from_bytes  {bytes: [byte...]} (a PNG file)    -> rid
//   from_path   {path: "/absolute/file.png"}       -> rid
//   rgba        {rid}                              -> [byte...]
//   size        {rid}                              -> {width, height}
//
// Bytes are JSON arrays of whole numbers from 0 to 255; ids are numbers.
// `plugin:resources|close` releases an image.

#include <array>

#include "shell/app.hpp"
#include "shell/app_state.hpp"
#include "shell/file_bytes.hpp"
#include "shell/image_codec.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/image_resource.hpp"

namespace shell {

namespace {

struct NoState {};

std::vector<std::uint8_t> bytesArgument(const nlohmann::json& args, std::string_view key) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) {
    throw ArgumentError("missing argument `" + std::string(key) + "`");
  }
  auto invalid = [&] {
    return ArgumentError("invalid argument `" + std::string(key) +
                         "`: expected a list of bytes, whole numbers from 0 to 255");
  };
  if (!it->is_array()) throw invalid();
  std::vector<std::uint8_t> bytes;
  bytes.reserve(it->size());
  for (const auto& value : *it) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFF) throw invalid();
    bytes.push_back(static_cast<std::uint8_t>(value.get<std::uint64_t>()));
  }
  return bytes;
}

CommandResult opened(Invocation& call, Result<Image> image) {
  if (!image.ok()) return commandError(image.error().detail);
  auto shared = std::make_shared<const Image>(std::move(image).value());
  std::uint64_t bytes = shared->rgba().size();
  return nlohmann::json(call.app.state()->resources.add(
      call.window, std::make_shared<ImageResource>(std::move(shared)), bytes));
}

CommandResult fromRgba(NoState&, Invocation& call) {
  auto rgba = bytesArgument(call.args, "rgba");
  auto width = argument<std::uint32_t>(call.args, "width");
  auto height = argument<std::uint32_t>(call.args, "height");
  return opened(call, imageFromRgba(std::move(rgba), width, height));
}

CommandResult fromBytes(NoState&, Invocation& call) {
  return opened(call, decodePng(bytesArgument(call.args, "bytes")));
}

CommandResult fromPath(NoState&, Invocation& call) {
  auto path = argument<std::string>(call.args, "path");
  auto bytes = readRegularFile(path, kMaxImageBytes);
  if (!bytes.ok()) return commandError(bytes.error().detail);
  return opened(call, decodePng(bytes.value()));
}

CommandResult rgba(NoState&, Invocation& call) {
  auto image = imageArgument(call.app.state()->resources, call.args, "rid");
  auto pixels = image->rgba();
  return nlohmann::json(std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

CommandResult size(NoState&, Invocation& call) {
  auto image = imageArgument(call.app.state()->resources, call.args, "rid");
  return nlohmann::json{{"width", image->width}, {"height", image->height}};
}

const std::array<Command<NoState>, 5> kCommands = {{
    {"from_bytes", fromBytes},
    {"from_path", fromPath},
    {"new", fromRgba},
    {"rgba", rgba},
    {"size", size},
}};

}  // namespace

std::shared_ptr<const Image> imageArgument(ResourceTable& resources, const nlohmann::json& args,
                                           std::string_view key) {
  auto id = argument<ResourceId>(args, key);
  auto image = resources.get<ImageResource>(id);
  if (!image) throw ArgumentError("no open image has the resource id " + std::to_string(id));
  return image->image;
}

std::unique_ptr<Plugin> makeImagePlugin() {
  return std::make_unique<TablePlugin<NoState>>("image", kCommands);
}

}  // namespace shell
