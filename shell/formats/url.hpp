// A parsed URL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/runtime/result.hpp"

namespace shell {

// An absolute URL, parsed into its parts.
struct Url {
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // The port, or the scheme's well-known one.
  std::optional<std::uint16_t> portOrDefault() const;
  // The URL written out again.
  std::string text() const;
  // scheme://host[:port], the origin of a page at this address.
  std::string origin() const;
  bool operator==(const Url&) const = default;
};

Result<Url> parseUrl(std::string_view text);

}  // namespace shell
