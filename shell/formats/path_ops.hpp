// Path text operations with POSIX rules.
#pragma once

// Path text operations with POSIX rules: "/" separates, a leading "/" makes a
// path absolute, "." and ".." are resolved lexically. No file is touched.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell::paths {

// Collapses separators, drops ".", resolves ".." (never above the root of an
// absolute path) and keeps a trailing separator; "" gives ".".
std::string normalize(std::string_view path);
// The non-empty parts joined with "/" and normalised; nothing to join gives ".".
std::string join(std::span<const std::string> parts);
// The absolute path that the parts lead to, read right to left until one is
// absolute, from `base` (an absolute path) otherwise; no trailing separator.
std::string resolve(std::span<const std::string> parts, std::string_view base);
// All but the last component: "a" gives ".", "/a" gives "/".
std::string dirname(std::string_view path);
// The last component without trailing separators, less `suffix` when it ends
// with it and is not just it.
std::string basename(std::string_view path, std::string_view suffix = {});
// From the last "." of the last component, unless that component starts with
// its only dot or is ".."; "" when there is none.
std::string extname(std::string_view path);
bool isAbsolute(std::string_view path);
// `relative` below `base`, normalised; nothing when it is absolute or climbs
// out of `base`.
std::optional<std::string> below(std::string_view base, std::string_view relative);

}  // namespace shell::paths
