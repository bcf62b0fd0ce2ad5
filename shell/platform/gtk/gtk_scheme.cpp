// The shell's own URI schemes and script evaluation on WebKitGTK.
#include <algorithm>

#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

Headers requestHeaders(WebKitURISchemeRequest* request) {
  Headers headers;
  SoupMessageHeaders* soup = webkit_uri_scheme_request_get_http_headers(request);
  if (soup == nullptr) return headers;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup);
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) headers.emplace_back(name, value);
  return headers;
}

// Reads at most `limit` bytes of the request's body.
std::string readBody(WebKitURISchemeRequest* request, std::size_t limit) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) return body;
  char chunk[16384];
  while (body.size() < limit) {
    std::size_t want = std::min(sizeof chunk, limit - body.size());
    gssize got = g_input_stream_read(stream, chunk, want, nullptr, nullptr);
    if (got <= 0) break;
    body.append(chunk, static_cast<std::size_t>(got));
  }
  g_object_unref(stream);
  return body;
}

void finish(WebKitURISchemeRequest* request, const SchemeResponse& response) {
  gsize size = response.body.size();
  GInputStream* stream = g_memory_input_stream_new_from_data(g_memdup2(response.body.data(), size),
                                                             static_cast<gssize>(size), g_free);
  WebKitURISchemeResponse* out = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(out, static_cast<guint>(response.status), nullptr);
  if (!response.contentType.empty()) {
    webkit_uri_scheme_response_set_content_type(out, response.contentType.c_str());
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(out, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, out);
  g_object_unref(out);
  g_object_unref(stream);
}

}  // namespace

void GtkPlatform::registerScheme(SchemeRegistration registration) {
  WebKitWebContext* context = webkit_web_context_get_default();
  SchemeEntry& entry = schemes_.emplace_back(SchemeEntry{this, std::move(registration)});
  const char* scheme = entry.registration.scheme.c_str();
  webkit_web_context_register_uri_scheme(context, scheme, &GtkPlatform::onSchemeRequest, &entry,
                                         nullptr);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(
      webkit_web_context_get_security_manager(context), scheme);
}

void GtkPlatform::onSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* entry = static_cast<SchemeEntry*>(data);
  SchemeResponse response;
  // No exception may cross into the engine's frames.
  try {
    SchemeRequest incoming;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    incoming.method = method != nullptr ? method : "";
    incoming.uri = webkit_uri_scheme_request_get_uri(request);
    incoming.headers = requestHeaders(request);
    incoming.window =
        entry->platform->findByWebview(webkit_uri_scheme_request_get_web_view(request));
    incoming.readBody = [request](std::size_t limit) { return readBody(request, limit + 1); };
    response = entry->registration.handler(incoming);
  } catch (const std::exception& error) {
    response = SchemeResponse{};
    response.status = 500;
    response.contentType = "text/plain; charset=utf-8";
    response.body = error.what();
  }
  finish(request, response);
}

void GtkPlatform::evaluateScript(WindowId id, const std::string& script) {
  NativeWindow* native = find(id);
  if (native == nullptr) return;
  webkit_web_view_evaluate_javascript(native->webview, script.data(),
                                      static_cast<gssize>(script.size()), kShellWorld, nullptr,
                                      nullptr, nullptr, nullptr);
}

std::optional<WindowId> GtkPlatform::findByWebview(const WebKitWebView* webview) const {
  for (const auto& [id, native] : windows_) {
    if (native.webview == webview) return id;
  }
  return std::nullopt;
}

}  // namespace shell::backend
