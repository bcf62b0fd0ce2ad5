// A command's answer and its error form.
#include "shell/app/plugin.hpp"

#include <nlohmann/json.hpp>

#include "shell/runtime/fatal.hpp"

namespace shell {

// Each constructor fills one member; ok() checks only error_, so JSON and text answers both count
// as success.
CommandResult::CommandResult(nlohmann::json value)
    : value_(std::make_unique<nlohmann::json>(std::move(value))) {}
CommandResult::CommandResult(JsonText text) : text_(std::move(text)) {}
CommandResult::CommandResult(Error error) : error_(std::move(error)) {}
// A failed Result is copied into error_; a successful one moves its JSON onto the heap.
CommandResult::CommandResult(Result<nlohmann::json> result) {
  if (result.ok()) {
    value_ = std::make_unique<nlohmann::json>(std::move(result).value());
  } else {
    error_ = result.error();
  }
}
CommandResult::CommandResult(CommandResult&& other) noexcept = default;
// The argument is built by the move constructor; moving all three members over replaces everything
// this answer held.
CommandResult& CommandResult::operator=(CommandResult other) noexcept {
  value_ = std::move(other.value_);
  text_ = std::move(other.text_);
  error_ = std::move(other.error_);
  return *this;
}
CommandResult::~CommandResult() = default;

nlohmann::json& CommandResult::value() & {
  if (!value_) fail("the command's answer holds no JSON result");
  return *value_;
}
const nlohmann::json& CommandResult::value() const& {
  if (!value_) fail("the command's answer holds no JSON result");
  return *value_;
}
// Goes through the lvalue overload, so a missing JSON value fails the same way, then moves the
// value out.
nlohmann::json&& CommandResult::value() && { return std::move(value()); }

CommandResult commandError(std::string text) { return Error{"CommandError", std::move(text)}; }

}  // namespace shell
