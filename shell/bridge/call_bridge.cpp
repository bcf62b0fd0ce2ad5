// The call scheme: a page's request settled, decided, read and answered.
#include "shell/bridge/call_bridge.hpp"

#include <strings.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "shell/acl/call_decision.hpp"
#include "shell/acl/origin.hpp"
#include "shell/app/app_origin.hpp"
#include "shell/app/call_dispatch.hpp"
#include "shell/app/page_registry.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/app/window_registry.hpp"
#include "shell/bridge/answer_tickets.hpp"
#include "shell/bridge/answer_writers.hpp"
#include "shell/bridge/bridge_mark.hpp"
#include "shell/bridge/call_request.hpp"
#include "shell/bridge/serve_call.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/scripts/scripts.hpp"

namespace shell::bridge {

namespace {

std::optional<std::string_view> headerValue(const backend::Headers& headers,
                                            std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<Caller> findCaller(const App& app, std::optional<backend::WindowId> window) {
  if (!window) return std::nullopt;
  auto entry = app.windows().find(*window);
  if (!entry || entry->webviewLabels.empty()) return std::nullopt;
  return Caller{*window, entry->label, entry->webviewLabels.front()};
}

CallDecision decide(const CallDispatch& calls, const std::string& command, const Caller& caller,
                    const Origin& origin) {
  auto registered = [&](std::string_view plugin) {
    return calls.plugins().find(plugin) != nullptr;
  };
  CallDecision decision;
  calls.readAccessGate([&](const AccessGate& gate) {
    decision =
        decideCall(gate, command, caller.windowLabel, caller.webviewLabel, origin, registered);
  });
  return decision;
}

// Whether the call carries the bridge script's mark: the one sign that its
// body is a plain string, which is the one form the engine reads safely.
bool sentByBridgeScript(const backend::Headers& headers, const BridgeMark& mark) {
  auto sent = headerValue(headers, kBridgeMarkHeader);
  return sent && mark.matches(*sent);
}

// The open page of the caller's window that the call names; nothing for a
// page that has ended or is not the window's.
std::optional<backend::PageId> callingPage(const App& app, const backend::Headers& headers,
                                           backend::WindowId window) {
  auto sent = headerValue(headers, kPageHeader);
  if (!sent) return std::nullopt;
  backend::PageId page = 0;
  auto [end, error] = std::from_chars(sent->data(), sent->data() + sent->size(), page);
  if (error != std::errc() || end != sent->data() + sent->size()) return std::nullopt;
  if (!app.pages().isOpenIn(page, window)) return std::nullopt;
  return page;
}

void setError(backend::SchemeResponse& response, std::string text) {
  response.status = 400;
  response.contentType = "text/plain; charset=utf-8";
  response.body = std::move(text);
}

// A response; for JSON text too big to write on the loop, its body is left
// for a worker to write.
struct Answer {
  backend::SchemeResponse response;
  std::optional<JsonText> bodyLater;
  // The calling page, which takes a big answer by its ticket.
  backend::WindowId window = 0;
  backend::PageId page = 0;
};

Answer respond(std::optional<std::string_view> originHeader, const CommandResult& result) {
  Answer answer;
  backend::SchemeResponse& response = answer.response;
  if (originHeader) response.headers.emplace_back("Access-Control-Allow-Origin", *originHeader);
  response.headers.emplace_back("Cache-Control", "no-store");
  if (!result.ok()) {
    setError(response, result.error().detail);
    return answer;
  }
  response.status = 200;
  response.contentType = "application/json";
  if (const JsonText* text = result.text()) {
    if (text->bound > kMaxLoopAnswerBytes) {
      answer.bodyLater = *text;
    } else {
      response.body = text->write();
    }
  } else {
    response.body = result.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return answer;
}

// Answers the request: at once, or once a worker has written the text, which
// is then kept for the calling page to take by the response's ticket. An
// answer past the budget of answers in progress is refused.
void send(AnswerWriters& writers, const std::shared_ptr<AnswerTickets>& tickets, Answer answer,
          std::unique_ptr<backend::SchemeReply> reply) {
  if (!answer.bodyLater) return reply->finish(std::move(answer.response));
  auto charge = writers.reserve(answer.bodyLater->bound);
  if (!charge.ok()) {
    setError(answer.response, charge.error().detail);
    return reply->finish(std::move(answer.response));
  }
  std::shared_ptr<backend::SchemeReply> later = std::move(reply);
  writers.write(
      std::move(charge).value(), std::move(*answer.bodyLater),
      [response = std::move(answer.response), later, tickets, window = answer.window,
       page = answer.page](std::string text, HeldBudget::Charge charge) mutable {
        std::string ticket = tickets->keep(window, page, std::move(text), std::move(charge));
        response.headers.emplace_back(kAnswerTicketHeader, ticket);
        response.headers.emplace_back("Access-Control-Expose-Headers", kAnswerTicketHeader);
        later->finish(std::move(response));
      });
}

Answer serveRequest(const CallDispatch& calls, const BridgeMark& mark,
                    const backend::SchemeRequest& request) {
  auto originHeader = headerValue(request.headers, "Origin");
  auto refuse = [&](std::string text) {
    return respond(originHeader, commandError(std::move(text)));
  };

  // First what the engine gives with the request: its address, its web view
  // and the origin of its frame; then the gate's decision.
  auto command = decodeCallAddress(request.method, request.uri);
  if (!command.ok()) return respond(originHeader, command.error());
  auto caller = findCaller(calls.app(), request.window);
  if (!caller) return refuse("the call came from no web view of this application");
  Origin origin = settleAppOrigin(calls.app(), originHeader);
  CallDecision decision = decide(calls, command.value(), *caller, origin);
  if (auto refusal = refusalBeforeArguments(calls, decision, origin))
    return refuse(std::move(*refusal));

  // Only then the body, and only in the one form the bridge script sends.
  if (!sentByBridgeScript(request.headers, mark))
    return refuse("the call was not sent by the host's bridge script");
  auto page = callingPage(calls.app(), request.headers, caller->window);
  if (!page) return refuse("the calling page has ended");
  caller->page = *page;
  auto args = decodeCallArguments(request.readBody(kMaxBodyBytes));
  if (!args.ok()) return respond(originHeader, args.error());
  Answer answer = respond(originHeader, serveCall(calls, std::move(decision), origin,
                                                  std::move(args).value(), *caller));
  answer.window = caller->window;
  answer.page = caller->page;
  return answer;
}

// The transport script with the call address in its one placeholder.
std::string withCallAddress(std::string_view script) {
  constexpr std::string_view placeholder = "@TOLVARK_CALL_ADDRESS@";
  std::size_t at = script.find(placeholder);
  if (at == std::string_view::npos)
    fail("the bridge script must hold the call address's placeholder");
  std::string text(script);
  text.replace(at, placeholder.size(), kCallAddress);
  return text;
}

}  // namespace

CallBridge callBridge(WeakApp weak, std::shared_ptr<AnswerTickets> tickets) {
  BridgeMark mark = BridgeMark::generate();
  CallBridge bridge;
  bridge.script = mark.markScript(withCallAddress(bridgeScript));
  bridge.scheme.scheme = std::string(kCallScheme);
  auto app = weak.lock();
  if (!app) fail("the call bridge needs the running application");
  bridge.answers = std::make_shared<AnswerWriters>(app->platform());
  bridge.scheme.handler = [weak = std::move(weak), mark = std::move(mark), writers = bridge.answers,
                           tickets = std::move(tickets)](
                              const backend::SchemeRequest& request,
                              std::unique_ptr<backend::SchemeReply> reply) {
    Answer answer = respond(std::nullopt, commandError("the host is shutting down"));
    if (auto app = weak.lock()) {
      answer = respond(std::nullopt, commandError("the host failed to answer the call"));
      app->guard([&] { answer = serveRequest(CallDispatch(*app), mark, request); });
    }
    send(*writers, tickets, std::move(answer), std::move(reply));
  };
  return bridge;
}

}  // namespace shell::bridge
