// The shell world's page channel: documents ask for their page id and end.
#include <charconv>
#include <exception>
#include <string_view>

#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

// The handler's name, as the shell world's scripts reach it.
constexpr const char* kPageChannel = "tolvarkPage";
// "open" must match the whole message. The other two are prefixes whose trailing space separates
// the word from the page id.
constexpr std::string_view kOpenMessage = "open";
constexpr std::string_view kCloseMessage = "close ";
constexpr std::string_view kTakeMessage = "take ";

// The whole text must be a number that fits PageId. "12" gives 12. "", "12x", "x12" and
// out-of-range values give nothing.
std::optional<PageId> pageIdOf(std::string_view text) {
  PageId page = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return page;
}

// The reply takes the value, and the reference that the jsc_value_new_* call created is dropped
// here.
void replyWith(WebKitScriptMessageReply* reply, JSCValue* value) {
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

}  // namespace

// The signal detail is the handler name, so only this channel's messages reach onPageMessage. Its
// context is freed when the handler closure is.
void GtkPlatform::connectPageChannel(WebKitUserContentManager* content, WindowId id) {
  std::string signal = std::string("script-message-with-reply-received::") + kPageChannel;
  g_signal_connect_data(content, signal.c_str(), G_CALLBACK(&GtkPlatform::onPageMessage),
                        new SignalContext{this, id}, &GtkPlatform::freeSignalContext,
                        G_CONNECT_DEFAULT);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kPageChannel,
                                                                         kShellWorld);
}

// "open" is answered with a new page id; "close <id>" ends that page; "take
// <id> <ticket>" is answered with the text of the answer kept for the page.
gboolean GtkPlatform::onPageMessage(WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer data) {
  // A message that is not a string leaves the text empty. That matches no command and gets the
  // "not a page message" error.
  auto* context = static_cast<SignalContext*>(data);
  const Events& events = context->platform->events_;
  JSCContext* js = jsc_value_get_context(message);
  std::string text;
  if (jsc_value_is_string(message)) {
    char* raw = jsc_value_to_string(message);
    text = raw;
    g_free(raw);
  }
  // No exception may cross into the engine's frames.
  try {
    if (text == kOpenMessage) {
      // A missing pageOpened handler is treated the same as one that returns no page.
      auto page = events.pageOpened ? events.pageOpened(context->id) : std::nullopt;
      if (page) {
        replyWith(reply, jsc_value_new_number(js, static_cast<double>(*page)));
      } else {
        webkit_script_message_reply_return_error_message(reply, "the window shows no pages");
      }
      return TRUE;
    }
    if (text.starts_with(kTakeMessage)) {
      // For "take 7 abc", rest is "7 abc", space is 1, the page is 7 and the ticket is "abc". For
      // "take 7", no space is found, so the request fails even though the id parses.
      std::string_view rest = std::string_view(text).substr(kTakeMessage.size());
      std::size_t space = rest.find(' ');
      auto page = pageIdOf(rest.substr(0, space));
      if (page && space != std::string_view::npos && events.takeAnswer) {
        if (auto answer = events.takeAnswer(context->id, *page, rest.substr(space + 1))) {
          replyWith(reply, jsc_value_new_string(js, answer->c_str()));
          return TRUE;
        }
      }
      webkit_script_message_reply_return_error_message(reply, "no answer is kept for this page");
      return TRUE;
    }
    if (text.starts_with(kCloseMessage)) {
      // "close 7" ends page 7. A bad id such as "close x" falls through to the generic error
      // below.
      if (auto page = pageIdOf(std::string_view(text).substr(kCloseMessage.size()))) {
        if (events.pageClosed) events.pageClosed(context->id, *page);
        // The caller gets null even when no pageClosed handler is set.
        replyWith(reply, jsc_value_new_null(js));
        return TRUE;
      }
    }
  } catch (...) {
    // Terminating keeps an exception from unwinding through WebKit's C frames.
    std::terminate();
  }
  // Every path returns TRUE, so each message gets exactly one reply here.
  webkit_script_message_reply_return_error_message(reply, "not a page message");
  return TRUE;
}

}  // namespace shell::backend
