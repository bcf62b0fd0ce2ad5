/*
 * Checks settleOrigin, which turns a request's Origin header into Local or Remote from the app's
 * protocol URL, an optional app URL and extra protocol host names. Local needs an exact match of
 * scheme, host and effective port. A remote origin keeps its parsed URL only when the header is a
 * plain serialised origin.
 */
#include "shell/acl/origin.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/runtime/fatal.hpp"

namespace {

struct OriginCase {
  std::optional<std::string_view> header;
  shell::Origin::Kind kind;
  // The remote address kept, if any.
  std::optional<std::string> url;
  // Defaults to a dev-server address; the cases about default ports give their own.
  std::string_view appUrl = "http://localhost:5173/";
};

TEST(OriginTest, SettlesLocalOnlyForTheApplicationsOwnAddresses) {
  using Kind = shell::Origin::Kind;
  // A missing port counts as the scheme's default: 80 for http and 443 for https and wss, but
  // https on 80 does not match. Host case matters, and an IP address is not localhost.
  const OriginCase cases[] = {
      {std::nullopt, Kind::Remote, std::nullopt},
      {"null", Kind::Remote, std::nullopt},
      {"http://localhost:5173", Kind::Local, std::nullopt},
      {"tolvark://localhost", Kind::Local, std::nullopt},
      {"tolvark://media.localhost", Kind::Local, std::nullopt},
      {"http://localhost:80", Kind::Local, std::nullopt, "http://localhost/"},
      {"http://localhost", Kind::Local, std::nullopt, "http://localhost:80/"},
      {"https://localhost:443", Kind::Local, std::nullopt, "https://localhost/"},
      {"https://localhost:80", Kind::Remote, "https://localhost:80/", "https://localhost/"},
      {"wss://localhost:443", Kind::Local, std::nullopt, "wss://localhost/"},
      {"http://localhost:5174", Kind::Remote, "http://localhost:5174/"},
      {"https://localhost:5173", Kind::Remote, "https://localhost:5173/"},
      {"http://127.0.0.1:5173", Kind::Remote, "http://127.0.0.1:5173/"},
      {"http://LOCALHOST:5173", Kind::Remote, "http://LOCALHOST:5173/"},
      {"tolvark://other.localhost", Kind::Remote, "tolvark://other.localhost/"},
      {"http://media.localhost", Kind::Remote, "http://media.localhost/"},
      {"tolvark://localhost.evil.example", Kind::Remote, "tolvark://localhost.evil.example/"},
      // Not a serialised origin: remote, and no address to match against.
      {"http://localhost:5173/index.html", Kind::Remote, std::nullopt},
      {"http://user@localhost:5173", Kind::Remote, std::nullopt},
      {"localhost:5173", Kind::Remote, std::nullopt},
  };
  const shell::Url appProtocol = shell::require(shell::parseUrl("tolvark://localhost"));
  // media makes media.localhost local under the app protocol, but not under http.
  const std::vector<std::string> protocols = {"media"};
  for (const OriginCase& test : cases) {
    // require turns a parse failure into a fatal error, so every appUrl here must parse.
    const std::optional<shell::Url> appUrl = shell::require(shell::parseUrl(test.appUrl));
    const shell::Origin origin = shell::settleOrigin(test.header, appProtocol, appUrl, protocols);
    const std::string label(test.header.value_or("(absent)"));
    EXPECT_EQ(origin.kind, test.kind) << label;
    EXPECT_EQ(origin.url.has_value(), test.url.has_value()) << label;
    if (origin.url && test.url) {
      EXPECT_EQ(origin.url->text(), *test.url) << label;
    }
  }
}

TEST(OriginTest, WithoutAnApplicationAddressOnlyTheProtocolIsLocal) {
  const shell::Url appProtocol = shell::require(shell::parseUrl("tolvark://localhost"));
  // With no app URL, a dev-server origin is remote and only the app protocol's origin is local.
  EXPECT_EQ(shell::settleOrigin("http://localhost:5173", appProtocol, std::nullopt, {}).kind,
            shell::Origin::Kind::Remote);
  EXPECT_EQ(shell::settleOrigin("tolvark://localhost", appProtocol, std::nullopt, {}).kind,
            shell::Origin::Kind::Local);
}

}  // namespace
