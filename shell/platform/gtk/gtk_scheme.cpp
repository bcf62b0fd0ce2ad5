// The shell's own URI schemes and script evaluation on WebKitGTK.
#include <algorithm>

#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

// Copies each header in the order soup iterates them, so duplicates stay as separate pairs; a
// request with no header object gives an empty list.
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
  // Reads in pieces of at most 16384 bytes, each asking only for what is left under `limit`, so
  // the body never grows past it; a read that returns zero (end) or a negative value (error) ends
  // the loop, and errors are not reported.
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
  // Releases the body stream obtained above once reading is done.
  g_object_unref(stream);
  return body;
}

// The body as the engine reads it: bytes that own the text, not a copy.
GInputStream* bodyStream(std::string body) {
  // The string moves to the heap and the GBytes takes it as its data; the free function deletes it
  // when the last reference to the bytes goes, so the text lives exactly as long as the engine's
  // stream needs it.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
      owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  // The memory stream keeps its own reference to the bytes, so dropping this one leaves the stream
  // as their only owner.
  g_bytes_unref(bytes);
  return stream;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
  // The size is read before the body is moved out, since the move may leave `response.body` empty.
  auto size = static_cast<gint64>(response.body.size());
  GInputStream* stream = bodyStream(std::move(response.body));
  WebKitURISchemeResponse* out = webkit_uri_scheme_response_new(stream, size);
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
  // The engine holds its own references once the request is finished, so the local response and
  // stream are released here.
  g_object_unref(out);
  g_object_unref(stream);
}

// The plain-text 500 reply used when a handler throws or a reply is dropped unanswered.
SchemeResponse failure(std::string text) {
  SchemeResponse response;
  response.status = 500;
  response.contentType = "text/plain; charset=utf-8";
  response.body = std::move(text);
  return response;
}

// A reply holds its request until it answers it.
class GtkSchemeReply final : public SchemeReply {
 public:
  // Takes a reference on the request so it stays alive after the scheme callback returns, letting
  // a handler answer later; `finish` releases it.
  explicit GtkSchemeReply(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  GtkSchemeReply(const GtkSchemeReply&) = delete;
  GtkSchemeReply& operator=(const GtkSchemeReply&) = delete;
  // Any reply destroyed before answering sends a 500, so every request reaching a handler gets a
  // response.
  ~GtkSchemeReply() override {
    if (request_ != nullptr) finish(failure("the host dropped the request unanswered"));
  }

  void finish(SchemeResponse response) override {
    // Only the first answer counts; later calls find the request already released and do nothing.
    if (request_ == nullptr) return;
    backend::finish(request_, std::move(response));
    g_object_unref(request_);
    request_ = nullptr;
  }

 private:
  // Non-null exactly while the request is still unanswered.
  WebKitURISchemeRequest* request_;
};

}  // namespace

// The entry's address is the callback's user data, so the entry in `schemes_` must stay at that
// address while the scheme stays registered.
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
  // The reply is made before the `try` so a throw while building the request can still be answered
  // below.
  auto reply = std::make_unique<GtkSchemeReply>(request);
  // No exception may cross into the engine's frames. One from the handler
  // has dropped its reply, which answered with an error.
  try {
    SchemeRequest incoming;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // A request with no method gives an empty string.
    incoming.method = method != nullptr ? method : "";
    incoming.uri = webkit_uri_scheme_request_get_uri(request);
    incoming.headers = requestHeaders(request);
    // Empty when the request's web view belongs to none of this platform's windows.
    incoming.window =
        entry->platform->findByWebview(webkit_uri_scheme_request_get_web_view(request));
    // Asks for one byte more than the handler's limit, so a body longer than the limit shows up as
    // a result of limit + 1 bytes; for example a limit of 10 reads up to 11 bytes.
    incoming.readBody = [request](std::size_t limit) { return readBody(request, limit + 1); };
    entry->registration.handler(incoming, std::move(reply));
  } catch (const std::exception& error) {
    // Once the reply has moved into the handler this pointer is null, so only a throw before that
    // answers here.
    if (reply) reply->finish(failure(error.what()));
  }
}

// Does nothing for an unknown window; the script runs in `kShellWorld` with no callback, so its
// result and any error are discarded.
void GtkPlatform::evaluateScript(WindowId id, const std::string& script) {
  NativeWindow* native = find(id);
  if (native == nullptr) return;
  webkit_web_view_evaluate_javascript(native->webview, script.data(),
                                      static_cast<gssize>(script.size()), kShellWorld, nullptr,
                                      nullptr, nullptr, nullptr);
}

// A linear scan matching the web view by pointer identity; nothing when no window holds it.
std::optional<WindowId> GtkPlatform::findByWebview(const WebKitWebView* webview) const {
  for (const auto& [id, native] : windows_) {
    if (native.webview == webview) return id;
  }
  return std::nullopt;
}

}  // namespace shell::backend
