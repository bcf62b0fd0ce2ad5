// Drives the bridge with arbitrary requests along the path a real call
// takes: the address checks, the origin, the call decision against Tolvark's
// own access gate, the checks of the arguments and, for a call that passes
// them all, its answer from the shell's own plugins on a platform without a
// display. Input layout: one byte choosing the method, then the Origin header
// ("" for none), a line feed, the part of the address after the call
// address, a line feed, and the body.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "context/build_startup_context.hpp"
#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app/app.hpp"
#include "shell/app/call_dispatch.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/app/window_url.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/bridge/serve_call.hpp"
#include "shell/runtime/fatal.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/test_app.hpp"

namespace {

constexpr std::array<std::string_view, 4> kMethods = {"POST", "GET", "OPTIONS", ""};

std::string_view takeLine(std::string_view& rest) {
  std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

void check(bool holds) {
  if (!holds) std::abort();
}

// A running application as the bridge sees it, with the main window open:
// made anew for every call that reaches a plugin, so that no call sees what
// an earlier input left.
struct Host {
  test_support::FakePlatform::Record record;
  shell::App app = test_support::assembleApp(
      {.platform = std::make_unique<test_support::FakePlatform>(record),
       .commandHandler = shell::Builder::withDefaults().takeCommandHandler()});

  Host() { app.windows().add(1, {"main", {"main"}}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Host decider;
  static const shell::Url appProtocol = shell::require(shell::parseUrl(shell::kAppProtocolOrigin));
  static const std::array<std::string, 1> protocols = {std::string(shell::bridge::kCallScheme)};
  if (size == 0) return 0;

  std::string_view method = kMethods[data[0] % kMethods.size()];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view originHeader = takeLine(rest);
  std::string uri = std::string(shell::bridge::kCallAddress) + std::string(takeLine(rest));

  auto command = shell::bridge::decodeCallAddress(method, uri);
  if (!command.ok()) {
    check(!command.error().detail.empty());
    return 0;
  }
  check(method == "POST");
  check(!command.value().empty());
  check(command.value().size() <= shell::bridge::kMaxCommandNameBytes);

  std::optional<std::string_view> header;
  if (!originHeader.empty()) header = originHeader;
  const shell::CallDispatch known(decider.app);
  shell::Origin origin = shell::settleOrigin(
      header, appProtocol, known.app().context().settings.build.devUrl, protocols);
  auto decision = shell::decideCall(
      known.app().context().accessGate, command.value(), "main", "main", origin,
      [&](std::string_view plugin) { return known.plugins().find(plugin) != nullptr; });
  using Route = shell::CallDecision::Route;
  check((decision.route == Route::Refused) == !decision.refusal.empty());
  // Nothing but a local page reaches a plugin.
  if (decision.route == Route::Plugin) check(origin.kind == shell::Origin::Kind::Local);
  if (auto refusal = shell::bridge::refusalBeforeArguments(known, decision, origin)) {
    check(!refusal->empty());
    return 0;
  }

  auto args = shell::bridge::decodeCallArguments(rest);
  if (!args.ok()) {
    check(!args.error().detail.empty());
    return 0;
  }
  check(args.value().is_object());
  check(rest.find('\0') == std::string_view::npos);

  // Any exception that leaves here is a failure of the host.
  Host host;
  shell::CommandResult answer =
      shell::bridge::serveCall(shell::CallDispatch(host.app), std::move(decision), origin,
                               std::move(args).value(), {1, "main", "main"});
  check(answer.ok() || !answer.error().detail.empty());
  host.app.platform().iterate();
  return 0;
}
