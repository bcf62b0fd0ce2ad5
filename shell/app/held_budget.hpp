// A ceiling on what pages make the host hold, and the charges against it.
#pragma once

// A ceiling on what pages make the host hold (bytes of pixels, menu nodes),
// counted for as long as anything holds it, not only while a page has it
// open. A charge lives inside what it pays for and gives its amount back
// when it is destroyed. Thread-safe.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/runtime/result.hpp"

namespace shell {

class HeldBudget : public std::enable_shared_from_this<HeldBudget> {
 public:
  // Part of a budget, given back on destruction. It keeps its budget alive.
  class Charge {
   public:
    Charge() = default;  // charges nothing; grows for free
    Charge(Charge&& other) noexcept;
    Charge& operator=(Charge&& other) noexcept;
    Charge(const Charge&) = delete;
    Charge& operator=(const Charge&) = delete;
    ~Charge();

    std::uint64_t amount() const { return amount_; }
    // Takes `more` from the same budget; past its limit an error, and
    // nothing taken.
    Status grow(std::uint64_t more);
    // Gives back `less`, at most the amount.
    void shrink(std::uint64_t less);

   private:
    friend class HeldBudget;
    Charge(std::shared_ptr<HeldBudget> budget, std::uint64_t amount)
        : budget_(std::move(budget)), amount_(amount) {}

    std::shared_ptr<HeldBudget> budget_;
    std::uint64_t amount_ = 0;
  };

  // Owned by a shared_ptr. `refusal` is the detail of the error that a
  // charge past the limit gets.
  HeldBudget(std::uint64_t limit, std::string refusal)
      : limit_(limit), refusal_(std::move(refusal)) {}

  // A charge of `amount`; past the limit an error (kind "ResourceLimit").
  Result<Charge> take(std::uint64_t amount);
  std::uint64_t held() const { return held_.load(); }
  std::uint64_t limit() const { return limit_; }

 private:
  Status reserve(std::uint64_t amount);
  void release(std::uint64_t amount) { held_.fetch_sub(amount); }

  const std::uint64_t limit_;
  const std::string refusal_;
  std::atomic<std::uint64_t> held_ = 0;
};

}  // namespace shell
