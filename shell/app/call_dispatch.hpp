// The application as the bridge serves calls from it.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "shell/app/app.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

class AccessGate;
class PluginRegistry;
class CommandResult;
struct Invocation;

// What the bridge reaches of the application and plugins do not: the
// registered plugins, the builder's handler of the application's own
// commands, and the access gate under its lock.
class CallDispatch {
 public:
  explicit CallDispatch(App app) : app_(std::move(app)) {}

  const App& app() const { return app_; }
  const PluginRegistry& plugins() const;
  CommandResult runApplicationCommand(Invocation& call) const;
  // Reads the access gate under its lock, held only while `read` runs.
  void readAccessGate(const std::function<void(const AccessGate&)>& read) const;

 private:
  App app_;
};

}  // namespace shell
