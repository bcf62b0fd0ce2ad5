// The "app" plugin: what the application is, and listeners for its events.
#include <array>
#include <map>
#include <set>

#include "shell/app/app.hpp"
#include "shell/app/version.hpp"
#include "shell/plugins/arguments.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/plugins/command_table.hpp"
#include "shell/plugins/event_name.hpp"

namespace shell {

namespace {

// What the executable was packaged as, set by the packaging build.
constexpr std::string_view kBundleType = SHELL_BUNDLE_TYPE;
// The most application-event listeners of one page.
constexpr std::size_t kMaxListeners = 1024;

// An absent value becomes JSON null rather than an empty string.
nlohmann::json optionalText(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json();
}

// Application-event listeners: the event names of each page.
struct AppListeners {
  // A set, so registering the same event name twice stores it once.
  std::map<backend::PageId, std::set<std::string>> byPage;
  // Called when a page ends, dropping all its listeners.
  void pageEnded(backend::PageId page) { byPage.erase(page); }
};

CommandResult registerListener(AppListeners& listeners, Invocation& call) {
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  // `operator[]` creates an empty set for a page seen the first time.
  std::set<std::string>& own = listeners.byPage[call.page];
  // The cap stops only new names: with 1024 names registered, a 1025th distinct name fails, while
  // registering one of the 1024 again succeeds and changes nothing.
  if (own.size() >= kMaxListeners && !own.contains(event.value())) {
    return commandError("too many application-event listeners");
  }
  own.insert(std::move(event).value());
  return nlohmann::json();
}

CommandResult removeListener(AppListeners& listeners, Invocation& call) {
  auto event = eventNameArgument(call.args);
  if (!event.ok()) return event.error();
  auto own = listeners.byPage.find(call.page);
  // An error both when the page has no listeners at all and when it lacks this event.
  if (own == listeners.byPage.end() || own->second.erase(event.value()) == 0) {
    return commandError("this page has no listener for the application event " + event.value());
  }
  // Empty sets are erased so the map keeps no pages without listeners.
  if (own->second.empty()) listeners.byPage.erase(own);
  return nlohmann::json();
}

// The array's size must equal the number of entries; commands are found by a linear search on
// their names.
const std::array<Command<AppListeners>, 8> kCommands = {{
    {"bundle_type",
     [](AppListeners&, Invocation&) -> CommandResult {
       // An empty packaging value answers null.
       return kBundleType.empty() ? nlohmann::json() : nlohmann::json(kBundleType);
     }},
    {"identifier",
     [](AppListeners&, Invocation& call) -> CommandResult {
       return nlohmann::json(call.app.context().settings.identifier);
     }},
    {"name",
     [](AppListeners&, Invocation& call) -> CommandResult {
       return optionalText(call.app.context().settings.productName);
     }},
    {"register_listener", registerListener},
    {"remove_listener", removeListener},
    {"supports_multiple_windows",
     [](AppListeners&, Invocation&) -> CommandResult { return nlohmann::json(true); }},
    {"toolkit_version",
     [](AppListeners&, Invocation&) -> CommandResult { return nlohmann::json(kShellVersion); }},
    {"version",
     [](AppListeners&, Invocation& call) -> CommandResult {
       return optionalText(call.app.context().settings.version);
     }},
}};

}  // namespace

std::unique_ptr<Plugin> makeAppPlugin() {
  return std::make_unique<TablePlugin<AppListeners>>("app", kCommands);
}

}  // namespace shell
