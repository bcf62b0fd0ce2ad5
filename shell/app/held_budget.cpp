// Taking and giving back charges against a held budget.
#include "shell/app/held_budget.hpp"

#include <algorithm>
#include <utility>

namespace shell {

Status HeldBudget::reserve(std::uint64_t amount) {
  std::uint64_t held = held_.load();
  do {
    // Written as a subtraction so that held plus amount cannot overflow: with limit 100 and held
    // 70, 40 is refused. A failed exchange reloads `held`, and the check runs again.
    if (amount > limit_ - held) return Error{"ResourceLimit", refusal_};
  } while (!held_.compare_exchange_weak(held, held + amount));
  return success();
}

Result<HeldBudget::Charge> HeldBudget::take(std::uint64_t amount) {
  if (auto status = reserve(amount); !status.ok()) return status.error();
  return Charge(shared_from_this(), amount);
}

HeldBudget::Charge::Charge(Charge&& other) noexcept
    : budget_(std::move(other.budget_)), amount_(std::exchange(other.amount_, 0)) {}

HeldBudget::Charge& HeldBudget::Charge::operator=(Charge&& other) noexcept {
  if (this != &other) {
    // The old amount goes back to the old budget before the new one is adopted.
    shrink(amount_);
    budget_ = std::move(other.budget_);
    amount_ = std::exchange(other.amount_, 0);
  }
  return *this;
}

HeldBudget::Charge::~Charge() { shrink(amount_); }

Status HeldBudget::Charge::grow(std::uint64_t more) {
  // A default charge has no budget, so it succeeds without changing the amount.
  if (!budget_) return success();
  if (auto status = budget_->reserve(more); !status.ok()) return status;
  amount_ += more;
  return success();
}

void HeldBudget::Charge::shrink(std::uint64_t less) {
  // Clamped so no more is released than was taken: with amount 10, shrink(25) gives back 10.
  less = std::min(less, amount_);
  amount_ -= less;
  if (budget_) budget_->release(less);
}

}  // namespace shell
