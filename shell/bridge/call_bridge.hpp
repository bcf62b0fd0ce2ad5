#pragma once

#include <memory>

#include "shell/backend.hpp"

namespace shell {
struct AppState;
}

namespace shell::bridge {

// The registration of the call scheme: every call of a page is checked and
// decoded, its origin settled from the engine's Origin header, decided by the
// access gate and handed to the plugin or command handler that the decision
// names. Holds the state weakly: the platform that keeps it belongs to it.
backend::SchemeRegistration callScheme(std::weak_ptr<AppState> state);

}  // namespace shell::bridge
