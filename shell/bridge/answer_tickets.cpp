// Keeping written answers by ticket until their page takes them.
#include "shell/bridge/answer_tickets.hpp"

#include <iterator>

namespace shell::bridge {

// Tickets are the decimal text of a counter that only grows, so none repeats; the charge stays
// with the text until its entry is erased.
std::string AnswerTickets::keep(backend::WindowId window, backend::PageId page, std::string text,
                                HeldBudget::Charge charge) {
  std::string ticket = std::to_string(nextTicket_++);
  kept_.emplace(ticket, Kept{window, page, std::move(text), std::move(charge)});
  return ticket;
}

std::optional<std::string> AnswerTickets::take(backend::WindowId window, backend::PageId page,
                                               std::string_view ticket) {
  // A mismatched window or page is refused and the entry stays; a successful take erases it, so a
  // ticket works once.
  auto it = kept_.find(ticket);
  if (it == kept_.end() || it->second.window != window || it->second.page != page)
    return std::nullopt;
  std::string text = std::move(it->second.text);
  kept_.erase(it);
  return text;
}

void AnswerTickets::drop(backend::PageId page) {
  std::erase_if(kept_, [&](const auto& entry) { return entry.second.page == page; });
}

}  // namespace shell::bridge
