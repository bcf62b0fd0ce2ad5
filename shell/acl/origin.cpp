// Settling a call's origin, local or remote, from its Origin header.
#include "shell/acl/origin.hpp"

#include <algorithm>

namespace shell {

Origin Origin::local() { return Origin{.kind = Kind::Local, .url = std::nullopt}; }

Origin Origin::remote(Url url) { return Origin{.kind = Kind::Remote, .url = std::move(url)}; }

Origin settleOrigin(std::optional<std::string_view> originHeader, const Url& appProtocol,
                    const std::optional<Url>& appUrl, std::span<const std::string> protocols) {
  // A missing header or the opaque "null" origin gives a default Origin, which is remote and has
  // no address.
  if (!originHeader || *originHeader == "null") return Origin{};
  Result<Url> parsed = parseUrl(*originHeader);
  // Only a serialised origin counts: no user, path, query or fragment.
  if (!parsed.ok() || parsed.value().origin() != *originHeader) return Origin{};
  Url url = std::move(parsed).value();

  const bool isAppProtocol = url.scheme == appProtocol.scheme;
  // For example, protocol "asset" lets host "asset.localhost" count, but only together with the
  // app protocol's scheme.
  const bool isProtocolHost = std::ranges::any_of(
      protocols, [&](const std::string& protocol) { return url.host == protocol + ".localhost"; });
  // Ports are compared with their defaults filled in, so a port written out as the default matches
  // an address that leaves it out.
  const bool isAppUrl = appUrl && url.scheme == appUrl->scheme && url.host == appUrl->host &&
                        url.portOrDefault() == appUrl->portOrDefault();
  if ((isAppProtocol && (url.host == appProtocol.host || isProtocolHost)) || isAppUrl)
    return Origin::local();
  // Any other origin is remote and keeps its parsed address, which remote grants then match
  // against.
  return Origin::remote(std::move(url));
}

}  // namespace shell
