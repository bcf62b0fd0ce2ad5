// Deciding a call: refused, the channel fetch, an application command or a plugin command.
#include "shell/acl/call_decision.hpp"

namespace shell {

namespace {

CallDecision routed(CallDecision::Route route) {
  CallDecision decision;
  decision.route = route;
  return decision;
}

CallDecision toApplication(std::string_view name) {
  CallDecision decision = routed(CallDecision::Route::ApplicationCommand);
  decision.command = std::string(name);
  return decision;
}

CallDecision refused(std::string refusal) {
  CallDecision decision = routed(CallDecision::Route::Refused);
  decision.refusal = std::move(refusal);
  return decision;
}

}  // namespace

std::string commandNotFound(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

CallDecision decideCall(const AccessGate& gate, std::string_view fullName,
                        std::string_view windowLabel, std::string_view webviewLabel,
                        const Origin& origin,
                        const std::function<bool(std::string_view)>& pluginRegistered) {
  const bool isPluginCommand = fullName.starts_with(kPluginPrefix);
  // A local call of a non-plugin command skips the gate unless application commands are
  // controlled. Remote calls always go through the gate.
  if (!isPluginCommand && origin.kind == Origin::Kind::Local &&
      !gate.applicationCommandsControlled())
    return toApplication(fullName);
  // The channel fetch needs no grant. It carries the plugin prefix, so the bypass above never
  // takes it.
  if (fullName == kChannelFetchCommand) return routed(CallDecision::Route::ChannelFetch);

  std::vector<const CommandGrant*> grants =
      gate.resolveAccess(fullName, windowLabel, webviewLabel, origin);
  // The refusal text is returned to the page exactly as written.
  if (grants.empty()) return refused("Command " + std::string(fullName) + " not allowed by ACL");
  if (!isPluginCommand) return toApplication(fullName);

  // For example, "plugin:window|title" gives "window|title", which splits at the first bar into
  // plugin "window" and command "title".
  const std::string_view qualified = fullName.substr(kPluginPrefix.size());
  const std::size_t bar = qualified.find('|');
  // This is reached only after a grant matched, so a granted name that has no bar is refused as
  // not found.
  if (bar == std::string_view::npos) return refused(commandNotFound(fullName));
  const std::string_view plugin = qualified.substr(0, bar);
  // The registry callback is asked only here, after access has been granted.
  if (!pluginRegistered(plugin)) return refused("plugin " + std::string(plugin) + " not found");
  CallDecision decision = routed(CallDecision::Route::Plugin);
  decision.plugin = std::string(plugin);
  decision.command = std::string(qualified.substr(bar + 1));
  // These grants point into the gate's allow table, so the decision must not outlive the gate.
  decision.grants = std::move(grants);
  return decision;
}

}  // namespace shell
