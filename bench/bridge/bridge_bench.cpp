// The Tolvark host with its page on a given address, beside raw schemes that
// WebKit serves without the shell's layer (an echo, and a held big answer):
// the page times the bridge against them.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

#include "context/build_startup_context.hpp"
#include "shell/app/run.hpp"
#include "shell/runtime/fatal.hpp"

namespace {

// Answers the request with the stream's JSON, open to every origin.
void finishWith(WebKitURISchemeRequest* request, GInputStream* stream, gint64 size) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_response_set_content_type(response, "application/json");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// Answers with the request's body, as little as the engine allows.
void echo(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  char buffer[4096];
  gssize size =
      body != nullptr ? g_input_stream_read(body, buffer, sizeof buffer, nullptr, nullptr) : 0;
  if (body != nullptr) g_object_unref(body);
  if (size < 0) size = 0;
  GInputStream* stream = g_memory_input_stream_new_from_data(
      g_memdup2(buffer, static_cast<gsize>(size)), size, g_free);
  finishWith(request, stream, size);
}

// Keeps the body of a POST; answers any other request with the body kept,
// as bytes that own it: the engine's own path for a big answer on a scheme.
void hold(WebKitURISchemeRequest* request, gpointer) {
  static GBytes* held = g_bytes_new(nullptr, 0);
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") == 0) {
    GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
    GOutputStream* sink = g_memory_output_stream_new_resizable();
    if (body != nullptr) {
      g_output_stream_splice(sink, body, G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET, nullptr, nullptr);
      g_object_unref(body);
    }
    g_bytes_unref(held);
    held = g_memory_output_stream_steal_as_bytes(G_MEMORY_OUTPUT_STREAM(sink));
    g_object_unref(sink);
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(held);
  finishWith(request, stream, static_cast<gint64>(g_bytes_get_size(held)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bridge_bench <page address>\n");
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  WebKitWebContext* web = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(web, "bench-echo", echo, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(
      webkit_web_context_get_security_manager(web), "bench-echo");
  webkit_web_context_register_uri_scheme(web, "bench-hold", hold, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(
      webkit_web_context_get_security_manager(web), "bench-hold");

  std::string_view address = argv[1];
  bool ran = shell::runAsThreadTop([&] {
    shell::StartupContext context =
        tolvark::buildStartupContext(tolvark::emptyStaticAssetTable(), {.devUrl = address});
    auto status = shell::run(shell::Builder::withDefaults(), std::move(context));
    if (!status.ok()) shell::fail(status.error().debug());
  });
  return ran ? 0 : 1;
}
