// The origin of a call: local to the application, or remote with its address.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/formats/url.hpp"

namespace shell {

// Where a call comes from: the application's own pages, or anywhere else.
struct Origin {
  enum class Kind { Local, Remote };
  Kind kind = Kind::Remote;
  // The calling page's origin, when remote and known.
  std::optional<Url> url;

  static Origin local();
  static Origin remote(Url url);
};

// Settles a call's origin from the Origin header the engine reported
// ("scheme://host[:port]"; absent or "null": remote without an address). Local
// when it has the scheme and host of `appProtocol`, the scheme, host and port
// (default ports count) of `appUrl`, or the scheme of `appProtocol` and a host
// "<protocol>.localhost" for one of the registered `protocols`.
Origin settleOrigin(std::optional<std::string_view> originHeader, const Url& appProtocol,
                    const std::optional<Url>& appUrl, std::span<const std::string> protocols);

}  // namespace shell
