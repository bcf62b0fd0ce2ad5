// Reading a command's arguments as results.
#pragma once

// Reading a command's arguments. A missing or mistyped argument is an error
// result, which the command returns as the call's error.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/app/plugin.hpp"
#include "shell/runtime/result.hpp"

namespace shell {

namespace detail {
template <class T>
constexpr std::string_view expectedKind() {
  if constexpr (std::is_same_v<T, bool>) {
    return "a boolean";
  } else if constexpr (std::is_integral_v<T>) {
    return "a whole number";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a string";
  } else {
    return "a list of strings";
  }
}

template <class T>
bool holds(const nlohmann::json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_unsigned_v<T>) {
    return value.is_number_unsigned() &&
           value.get<std::uint64_t>() <= std::numeric_limits<T>::max();
  } else if constexpr (std::is_floating_point_v<T>) {
    return value.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else {
    if (!value.is_array()) return false;
    for (const auto& item : value) {
      if (!item.is_string()) return false;
    }
    return true;
  }
}

// Passes a list item through unchanged.
template <class T>
struct Keep {
  Result<T> operator()(T value) const { return value; }
};

// What `convert` makes of a list item of type T.
template <class T, class Convert>
using ConvertedItem =
    std::remove_cvref_t<decltype(std::declval<Convert&>()(std::declval<T>()).value())>;
}  // namespace detail

// A missing or mistyped argument, or one that names nothing: the call's error.
inline Error argumentError(std::string text) { return Error{"InvalidArgument", std::move(text)}; }

inline Error missingArgument(std::string_view key) {
  return argumentError("missing argument `" + std::string(key) + "`");
}

inline Error invalidArgument(std::string_view key, std::string_view expected) {
  return argumentError("invalid argument `" + std::string(key) + "`: expected " +
                       std::string(expected));
}

// The argument `key`, absent or null giving nothing. T: bool, an unsigned
// integer type, a floating-point type, std::string or std::vector<std::string>.
template <class T>
Result<std::optional<T>> optionalArgument(const nlohmann::json& args, std::string_view key) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::optional<T>();
  if (!detail::holds<T>(*it)) return invalidArgument(key, detail::expectedKind<T>());
  return std::optional<T>(it->get<T>());
}

template <class T>
Result<T> argument(const nlohmann::json& args, std::string_view key) {
  auto value = optionalArgument<T>(args, key);
  if (!value.ok()) return value.error();
  if (!value.value()) return missingArgument(key);
  return std::move(*value.value());
}

// The argument `key`: a list of whole numbers, each within the range of T (an
// unsigned integer type), each passed through `convert` in turn, which gives
// the item or the error that ends the list. `expected` says what the list
// holds, for the error text.
template <class T, class Convert = detail::Keep<T>>
Result<std::vector<detail::ConvertedItem<T, Convert>>> wholeNumberListArgument(
    const nlohmann::json& args, std::string_view key, std::string_view expected,
    Convert convert = {}) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return missingArgument(key);
  if (!it->is_array()) return invalidArgument(key, expected);
  std::vector<detail::ConvertedItem<T, Convert>> items;
  items.reserve(it->size());
  for (const auto& value : *it) {
    if (!detail::holds<T>(value)) return invalidArgument(key, expected);
    auto item = convert(value.get<T>());
    if (!item.ok()) return item.error();
    items.push_back(std::move(item).value());
  }
  return items;
}

}  // namespace shell
