// The raw state of a running application: the run operation owns it, and only
// the application object (App) reads it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/app/builder.hpp"
#include "shell/app/channel_table.hpp"
#include "shell/app/event_bus.hpp"
#include "shell/app/page_registry.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/app/startup_context.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/platform/backend.hpp"
#include "shell/runtime/fatal.hpp"

namespace shell {

struct AppState {
  std::unique_ptr<backend::Platform> platform;
  StartupContext context;

  WindowRegistry windows;

  // Guards context.accessGate, held only for one call's decision.
  std::mutex accessGateLock;
  PluginRegistry plugins;
  CommandHandler commandHandler;
  // The call transport as every web view runs it, in the shell's own script
  // world: with this process's mark.
  std::string markedBridgeScript;
  PageRegistry pages;
  // The schemes registered with the platform, which count as local origins.
  std::vector<std::string> registeredProtocols;
  ResourceTable resources;
  ChannelTable channels;
  EventBus events;

  // Loop-thread only: the first fatal error caught in a callback, raised again
  // once the dispatch that caught it has returned; and the loop's end.
  std::optional<FatalError> pendingFatal;
  bool exitRequested = false;
};

}  // namespace shell
