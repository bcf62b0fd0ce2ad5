// Written big answers, kept for the calling page's transport to take by ticket.
#pragma once

// A big answer reaches the page through the shell world's page channel, in
// one message, rather than as a scheme response's body, which the engine
// reads in small pieces: the call's response carries a ticket, and the
// transport of the calling page takes the text by it, once. What is kept
// counts against the budget of answers in progress until it is taken or its
// page ends. Loop thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app/held_budget.hpp"
#include "shell/platform/backend_window.hpp"

namespace shell::bridge {

// The response header that carries an answer's ticket.
inline constexpr std::string_view kAnswerTicketHeader = "Tolvark-Answer-Ticket";

class AnswerTickets {
 public:
  // Keeps the text for the page of the window; gives its ticket.
  std::string keep(backend::WindowId window, backend::PageId page, std::string text,
                   HeldBudget::Charge charge);
  // The text of the ticket, for the page it was kept for; nothing for
  // another page, or once taken.
  std::optional<std::string> take(backend::WindowId window, backend::PageId page,
                                  std::string_view ticket);
  // Drops what the page did not take: it has ended.
  void drop(backend::PageId page);

 private:
  struct Kept {
    backend::WindowId window;
    backend::PageId page;
    std::string text;
    HeldBudget::Charge charge;
  };
  std::map<std::string, Kept, std::less<>> kept_;
  std::uint64_t nextTicket_ = 1;
};

}  // namespace shell::bridge
