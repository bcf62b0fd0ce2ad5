// Errors and results: a value or an error with its kind and detail.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace shell {

// An error of the shell or of a parser: a kind and a human-readable detail.
struct Error {
  std::string kind;
  std::string detail;

  // The debug form used in fatal reports: Kind("detail").
  std::string debug() const;
  bool operator==(const Error&) const = default;
};

// A value or an error; the shell's fallible operations give one back.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& value() const& { return std::get<0>(state_); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Success without a value.
struct Unit {
  bool operator==(const Unit&) const = default;
};
using Status = Result<Unit>;

inline Status success() { return Unit{}; }

}  // namespace shell
