#pragma once

// The raw state of a running application: the run operation owns it, the
// bridge answers calls from it, plugins and the set-up step see it only
// through App.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/app/builder.hpp"
#include "shell/app/channel_table.hpp"
#include "shell/app/event_bus.hpp"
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
  // The bridge script as every web view runs it: with this process's mark.
  std::string markedBridgeScript;
  ResourceTable resources;
  ChannelTable channels;
  EventBus events;

  // Loop-thread only: the first fatal error caught in a callback, raised again
  // once the dispatch that caught it has returned; and the loop's end.
  std::optional<FatalError> pendingFatal;
  bool exitRequested = false;

  // Runs a callback's body at the boundary to the toolkit: a fatal error is
  // kept, not thrown through C frames. Once one is kept, later callbacks of
  // the same dispatch do nothing.
  template <class Body>
  void guard(Body&& body) {
    if (pendingFatal) return;
    try {
      body();
    } catch (const FatalError& error) {
      pendingFatal = error;
    } catch (const std::exception& error) {
      pendingFatal = FatalError(error.what(), std::source_location::current());
    } catch (...) {
      pendingFatal = FatalError("an unknown exception", std::source_location::current());
    }
  }
};

}  // namespace shell
