#pragma once

// Reading a command's arguments. A missing or mistyped argument is an
// ArgumentError, which the bridge turns into the call's error text.

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shell/app/plugin.hpp"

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
}  // namespace detail

// The argument `key`, absent or null giving nothing. T: bool, an unsigned
// integer type, a floating-point type, std::string or std::vector<std::string>.
template <class T>
std::optional<T> optionalArgument(const nlohmann::json& args, std::string_view key) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  if (!detail::holds<T>(*it)) {
    throw ArgumentError("invalid argument `" + std::string(key) + "`: expected " +
                        std::string(detail::expectedKind<T>()));
  }
  return it->get<T>();
}

template <class T>
T argument(const nlohmann::json& args, std::string_view key) {
  auto value = optionalArgument<T>(args, key);
  if (!value) throw ArgumentError("missing argument `" + std::string(key) + "`");
  return std::move(*value);
}

// The argument `key`: a list of whole numbers, each within the range of T (an
// unsigned integer type), each passed through `convert` in turn. `expected`
// says what the list holds, for the error text.
template <class T, class Convert = std::identity>
auto wholeNumberListArgument(const nlohmann::json& args, std::string_view key,
                             std::string_view expected, Convert convert = {}) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) {
    throw ArgumentError("missing argument `" + std::string(key) + "`");
  }
  auto invalid = [&] {
    return ArgumentError("invalid argument `" + std::string(key) + "`: expected " +
                         std::string(expected));
  };
  if (!it->is_array()) throw invalid();
  std::vector<std::remove_cvref_t<std::invoke_result_t<Convert&, T>>> items;
  items.reserve(it->size());
  for (const auto& value : *it) {
    if (!detail::holds<T>(value)) throw invalid();
    items.push_back(convert(value.get<T>()));
  }
  return items;
}

}  // namespace shell
