// Big JSON answers written on worker threads, within a budget of bytes.
#pragma once

// A command's JSON text too big to write on the loop is written by a worker
// thread; the loop then hands it on. What the answers in progress may take
// is bounded: a charge against the budget lives from the call until its text
// is handed on, and after that while whoever it is handed to keeps it. Stopping joins the workers
// and drops what they have not handed on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/app/held_budget.hpp"
#include "shell/app/plugin.hpp"
#include "shell/platform/backend.hpp"
#include "shell/runtime/result.hpp"

namespace shell::bridge {

// The bytes that answers in progress may take in all.
inline constexpr std::uint64_t kMaxAnswerBytesInProgress = 256ull << 20;
// JSON text of at most this many bytes is written on the loop.
inline constexpr std::size_t kMaxLoopAnswerBytes = 1u << 20;

class AnswerWriters {
 public:
  // Runs on the loop thread with the text written and its charge, which
  // lasts as long as the deliverer keeps it.
  using Deliver = std::function<void(std::string text, HeldBudget::Charge charge)>;

  // Posts the written texts to the platform's loop.
  explicit AnswerWriters(backend::Platform& platform,
                         std::uint64_t budgetBytes = kMaxAnswerBytesInProgress);
  AnswerWriters(const AnswerWriters&) = delete;
  AnswerWriters& operator=(const AnswerWriters&) = delete;
  ~AnswerWriters();

  // A charge for an answer of at most `bound` bytes; past the budget an
  // error. Any thread.
  Result<HeldBudget::Charge> reserve(std::uint64_t bound);
  // Has a worker write `text`, then `deliver` it on the loop thread. Loop
  // thread. Once stopped, `deliver` is dropped at once.
  void write(HeldBudget::Charge charge, JsonText text, Deliver deliver);
  // Joins the workers and drops, on the loop thread, what was not
  // delivered. Loop thread; what comes later is dropped.
  void stop();

 private:
  struct Shared;
  static void work(const std::shared_ptr<Shared>& shared, backend::Platform& platform);

  backend::Platform& platform_;
  std::shared_ptr<HeldBudget> budget_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace shell::bridge
