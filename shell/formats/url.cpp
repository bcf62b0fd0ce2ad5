// URL parsing and forms: origin, text, default port.
#include "shell/formats/url.hpp"

#include <glib.h>

namespace shell {

// An explicit port wins. Only http/ws (80) and https/wss (443) have defaults; any other scheme
// gives none.
std::optional<std::uint16_t> Url::portOrDefault() const {
  if (port) return port;
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return std::nullopt;
}

std::string Url::origin() const {
  std::string out = scheme;
  out.append("://").append(host);
  if (port) out.append(":").append(std::to_string(*port));
  return out;
}

std::string Url::text() const {
  std::string out = origin();
  out.append(path);
  if (query) out.append("?").append(*query);
  if (fragment) out.append("#").append(*fragment);
  return out;
}

Result<Url> parseUrl(std::string_view text) {
  std::string owned(text);
  GError* error = nullptr;
  // With G_URI_FLAGS_ENCODED, percent-escapes in the parts are kept as written.
  GUri* uri = g_uri_parse(owned.c_str(), G_URI_FLAGS_ENCODED, &error);
  if (uri == nullptr) {
    Error out{"UrlParseError", error != nullptr ? error->message : "invalid URL"};
    g_clear_error(&error);
    return out;
  }
  auto opt = [](const char* s) -> std::optional<std::string> {
    return s ? std::optional<std::string>(s) : std::nullopt;
  };
  Url url;
  url.scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  url.host = host ? host : "";
  int port = g_uri_get_port(uri);
  // The port is -1 when absent, and 0 is also treated as absent.
  if (port > 0) url.port = static_cast<std::uint16_t>(port);
  url.path = g_uri_get_path(uri);
  url.query = opt(g_uri_get_query(uri));
  url.fragment = opt(g_uri_get_fragment(uri));
  // The strings were copied before this point, because the getters return text owned by `uri`.
  g_uri_unref(uri);
  if (url.host.empty()) return Error{"UrlParseError", "URL has no host: " + owned};
  if (url.path.empty()) url.path = "/";
  return url;
}

}  // namespace shell
