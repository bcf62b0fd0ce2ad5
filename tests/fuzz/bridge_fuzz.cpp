// Drives the bridge's checks with arbitrary requests: decoding, origin and
// the call decision against Tolvark's own access gate. Input layout: one byte
// choosing the method, then the Origin header ("" for none), a line feed, the
// part of the address after the call address, a line feed, and the body.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "context/build_startup_context.hpp"
#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app/window_url.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/runtime/fatal.hpp"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const shell::StartupContext context =
      tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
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
  auto args = shell::bridge::decodeCallArguments(rest);
  if (!args.ok()) {
    check(!args.error().detail.empty());
  } else {
    check(args.value().is_object());
    check(rest.find('\0') == std::string_view::npos);
  }

  std::optional<std::string_view> header;
  if (!originHeader.empty()) header = originHeader;
  shell::Origin origin =
      shell::settleOrigin(header, appProtocol, context.settings.build.devUrl, protocols);
  auto decision = shell::decideCall(context.accessGate, command.value(), "main", "main", origin,
                                    [](std::string_view plugin) { return plugin != "tray"; });
  using Route = shell::CallDecision::Route;
  check((decision.route == Route::Refused) == !decision.refusal.empty());
  // Nothing but a local page reaches a plugin.
  if (decision.route == Route::Plugin) check(origin.kind == shell::Origin::Kind::Local);
  return 0;
}
