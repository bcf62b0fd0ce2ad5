#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shell/app/plugin.hpp"

namespace shell {

struct AppState;

std::unique_ptr<Plugin> makePathPlugin();
std::unique_ptr<Plugin> makeEventPlugin();
// Delivers an event from the host to the listeners of every window, as the
// page's emit does.
void emitEvent(AppState& state, const std::string& event, nlohmann::json payload);
// Drops the event listeners of a window's page: a new page took its place, or
// the window is gone.
void dropEventListeners(AppState& state, backend::WindowId window);
std::unique_ptr<Plugin> makeAppPlugin();
std::unique_ptr<Plugin> makeResourcesPlugin();
std::unique_ptr<Plugin> makeImagePlugin();
std::unique_ptr<Plugin> makeMenuPlugin();
// The channel plugin, which serves the channel-fetch command.
std::unique_ptr<Plugin> makeChannelPlugin();

// The shell's own plugins, in the order they are registered.
std::vector<std::unique_ptr<Plugin>> builtinPlugins();

}  // namespace shell
