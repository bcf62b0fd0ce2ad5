// The "path" plugin: path text operations and the well-known directories.
#include <glib.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "shell/app/app.hpp"
#include "shell/formats/path_ops.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"

namespace shell {

namespace {

// The path commands keep nothing between calls. This empty type fills the state slot of
// TablePlugin and Command.
struct NoState {};

// Reads `path` as one string. `parts` reads `paths` as a list of strings. Either one serves as the
// Read of pathCommand.
Result<std::string> path(Invocation& call) { return argument<std::string>(call.args, "path"); }
Result<std::vector<std::string>> parts(Invocation& call) {
  return argument<std::vector<std::string>>(call.args, "paths");
}

// A text operation on the argument that `Read` reads: `path` or `paths`.
template <auto Read, auto Operation>
CommandResult pathCommand(NoState&, Invocation& call) {
  // An argument error is passed back unchanged. Otherwise whatever Operation returns is converted
  // to JSON as the answer.
  auto read = Read(call);
  if (!read.ok()) return read.error();
  return nlohmann::json(Operation(read.value()));
}

// A null from GLib becomes an empty optional. resolveDirectory turns that into a "not known on
// this system" error.
std::optional<std::string> text(const char* value) {
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}
std::optional<std::string> special(GUserDirectory directory) {
  return text(g_get_user_special_dir(directory));
}
std::optional<std::string> underIdentifier(const char* base, const App& app,
                                           std::string_view rest = {}) {
  // With base "/base" and identifier "id", the result is "/base/id". With rest "/logs" it is
  // "/base/id/logs". This always gives a value, even when the GLib lookup behind it does not.
  std::string out = std::string(base) + "/" + app.context().settings.identifier;
  if (!rest.empty()) out += rest;
  return out;
}

// The directories that resolve_directory knows: the user's (XDG, as GLib
// reads them) and the application's own (named by its identifier).
struct Directory {
  std::string_view name;
  std::optional<std::string> (*locate)(const App& app);
};
// resolveDirectory scans this table in order for the first matching name. app_data and
// app_local_data both sit under the user data directory.
const std::array<Directory, 19> kDirectories = {{
    {"home", [](const App&) { return text(g_get_home_dir()); }},
    {"desktop", [](const App&) { return special(G_USER_DIRECTORY_DESKTOP); }},
    {"document", [](const App&) { return special(G_USER_DIRECTORY_DOCUMENTS); }},
    {"download", [](const App&) { return special(G_USER_DIRECTORY_DOWNLOAD); }},
    {"music", [](const App&) { return special(G_USER_DIRECTORY_MUSIC); }},
    {"picture", [](const App&) { return special(G_USER_DIRECTORY_PICTURES); }},
    {"public", [](const App&) { return special(G_USER_DIRECTORY_PUBLIC_SHARE); }},
    {"template", [](const App&) { return special(G_USER_DIRECTORY_TEMPLATES); }},
    {"video", [](const App&) { return special(G_USER_DIRECTORY_VIDEOS); }},
    {"config", [](const App&) { return text(g_get_user_config_dir()); }},
    {"data", [](const App&) { return text(g_get_user_data_dir()); }},
    {"cache", [](const App&) { return text(g_get_user_cache_dir()); }},
    {"runtime", [](const App&) { return text(g_get_user_runtime_dir()); }},
    {"temp", [](const App&) { return text(g_get_tmp_dir()); }},
    {"app_config", [](const App& app) { return underIdentifier(g_get_user_config_dir(), app); }},
    {"app_data", [](const App& app) { return underIdentifier(g_get_user_data_dir(), app); }},
    {"app_local_data", [](const App& app) { return underIdentifier(g_get_user_data_dir(), app); }},
    {"app_cache", [](const App& app) { return underIdentifier(g_get_user_cache_dir(), app); }},
    {"app_log",
     [](const App& app) { return underIdentifier(g_get_user_data_dir(), app, "/logs"); }},
}};

// The steps run in order: read the directory name, read the optional path, reject NUL, find the
// table entry, locate its base, then confine the path below it.
CommandResult resolveDirectory(NoState&, Invocation& call) {
  auto name = argument<std::string>(call.args, "directory");
  if (!name.ok()) return name.error();
  auto given = optionalArgument<std::string>(call.args, "path");
  if (!given.ok()) return given.error();
  // An absent `path` counts as the empty string.
  std::string relative = given.value().value_or("");
  // The system would read the path only up to a NUL byte.
  if (relative.find('\0') != std::string::npos) return commandError("path holds a NUL byte");
  for (const auto& directory : kDirectories) {
    if (directory.name != name.value()) continue;
    auto base = directory.locate(call.app);
    // locate gave nothing, for example a user special directory that GLib has no setting for.
    if (!base) {
      return commandError("the " + name.value() + " directory is not known on this system");
    }
    // paths::below gives nothing for a path it will not accept, and that becomes the error here.
    auto inside = paths::below(*base, relative);
    if (!inside) return commandError("path must be relative and stay inside the directory");
    return nlohmann::json(*inside);
  }
  // No table entry has this name.
  return commandError("unknown directory: " + name.value());
}

CommandResult basename(NoState&, Invocation& call) {
  // `ext` is read before `path`, so a mistyped `ext` is the error reported even when `path` is
  // also bad.
  auto ext = optionalArgument<std::string>(call.args, "ext");
  if (!ext.ok()) return ext.error();
  auto given = path(call);
  if (!given.ok()) return given.error();
  return nlohmann::json(paths::basename(given.value(), ext.value().value_or("")));
}

CommandResult resolve(NoState&, Invocation& call) {
  std::error_code error;
  // The current directory is the base that relative parts resolve against. If it cannot be read,
  // the command fails before its arguments are checked.
  std::filesystem::path base = std::filesystem::current_path(error);
  if (error) return commandError("the current directory is unknown: " + error.message());
  auto given = parts(call);
  if (!given.ok()) return given.error();
  return nlohmann::json(paths::resolve(given.value(), base.string()));
}

// Maps each command name the page may call to its handler. The handlers for dirname, extname,
// is_absolute, join and normalize are pathCommand instantiations over a paths operation.
const std::array<Command<NoState>, 8> kCommands = {{
    {"basename", basename},
    {"dirname", pathCommand<path, paths::dirname>},
    {"extname", pathCommand<path, paths::extname>},
    {"is_absolute", pathCommand<path, paths::isAbsolute>},
    {"join", pathCommand<parts, paths::join>},
    {"normalize", pathCommand<path, paths::normalize>},
    {"resolve", resolve},
    {"resolve_directory", resolveDirectory},
}};

}  // namespace

std::unique_ptr<Plugin> makePathPlugin() {
  // The plugin answers to the name "path" and dispatches through kCommands.
  return std::make_unique<TablePlugin<NoState>>("path", kCommands);
}

}  // namespace shell
