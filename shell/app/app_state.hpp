#pragma once

// The shell's state of a running application. Internal to the shell.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/backend.hpp"
#include "shell/app/builder.hpp"
#include "shell/app/channel_table.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/app/resource_table.hpp"
#include "shell/app/startup_context.hpp"

namespace shell {

struct AppState {
  struct WindowEntry {
    std::string label;
    std::vector<std::string> webviewLabels;
  };

  std::unique_ptr<backend::Platform> platform;
  StartupContext context;

  // Windows and their web views, guarded by registryLock.
  std::mutex registryLock;
  std::map<backend::WindowId, WindowEntry> windows;

  // Guards context.accessGate, held only for one call's decision.
  std::mutex accessGateLock;
  PluginRegistry plugins;
  CommandHandler commandHandler;
  // The bridge script as every web view runs it: with this process's mark.
  std::string markedBridgeScript;
  ResourceTable resources;
  ChannelTable channels;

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
