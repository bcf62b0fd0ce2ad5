// Path text operations: normalise, join, resolve, base and directory names.
#include "shell/formats/path_ops.hpp"

#include <vector>

namespace shell::paths {

namespace {

// Strips trailing '/' but never the last character, so a lone "/" stays the root: "a//" gives "a"
// and "//" gives "/". The result is a view into the argument, so the argument must outlive it.
std::string_view withoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

// Splits at each '/' and keeps a stack of components; ".." pops the last kept one. Example:
// "a/./b/../c/" gives parts a, ., b, .., c, "", keeps a and c, and returns "a/c/".
std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  bool absolute = path.front() == '/';
  bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  // The `<=` lets the text after the last '/' (possibly empty) be visited; the loop ends once
  // start passes the end by one.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." can only cancel a real component, so leading ones pile up in a relative path
      // ("../../a"). In an absolute path they are dropped, so "/.." gives "/".
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(part);
      }
      continue;
    }
    kept.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += '/';
    out += kept[i];
  }
  // Everything cancelled in a relative path: "a/.." gives "." and "a/../" gives "./".
  if (out.empty()) out.push_back('.');
  // The check keeps "/" from becoming "//".
  if (trailing && out.back() != '/') out += '/';
  return out;
}

// Later absolute parts do not restart the path: {"a", "/b"} joins to "a//b" and normalises to
// "a/b".
std::string join(std::span<const std::string> parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize(joined);
}

// Prepends parts from the right until the text is absolute. Example: {"a", "/b", "c"} gives "c",
// then "/b/c", and stops there. With no absolute part, {"x"} and base "/w" give "/w/x". No parts
// at all give "/w/", which becomes "/w" once the trailing separator is removed.
std::string resolve(std::span<const std::string> parts, std::string_view base) {
  std::string resolved;
  for (auto it = parts.rbegin(); it != parts.rend() && !isAbsolute(resolved); ++it) {
    if (it->empty()) continue;
    resolved = resolved.empty() ? *it : *it + "/" + resolved;
  }
  if (!isAbsolute(resolved)) resolved = std::string(base) + "/" + resolved;
  return std::string(withoutTrailingSeparators(normalize(resolved)));
}

// Examples: "a/b/" gives "a"; "/a" gives "/" because the head is empty; "//a" gives "/" because
// the head "/" is kept whole.
std::string dirname(std::string_view path) {
  path = withoutTrailingSeparators(path);
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  std::string_view head = withoutTrailingSeparators(path.substr(0, slash));
  if (head.empty() || head == "/") return "/";
  return std::string(head);
}

std::string basename(std::string_view path, std::string_view suffix) {
  path = withoutTrailingSeparators(path);
  if (path == "/") return "";
  std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The suffix is removed only when something is left: "a.txt" with ".txt" gives "a", but ".txt"
  // stays as it is.
  if (!suffix.empty() && name != suffix && name.ends_with(suffix)) {
    name.remove_suffix(suffix.size());
  }
  return std::string(name);
}

// Examples: "a.tar.gz" gives ".gz"; "a." gives "."; ".bashrc" gives "" because its dot is at index
// 0.
std::string extname(std::string_view path) {
  std::string name = basename(path);
  std::size_t dot = name.rfind('.');
  // ".." has its last dot at index 1, so the dot == 0 test alone would let it through.
  if (dot == std::string::npos || dot == 0 || name == "..") return "";
  return name.substr(dot);
}

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::optional<std::string> below(std::string_view base, std::string_view relative) {
  if (isAbsolute(relative)) return std::nullopt;
  // Normalising first catches climbs hidden behind components: "a/../.." becomes ".." and is
  // refused, while "a/../b" becomes "b".
  std::string inside = normalize(relative);
  if (inside == ".." || inside.starts_with("../")) return std::nullopt;
  if (inside == "." || inside == "./") return std::string(base);
  return std::string(withoutTrailingSeparators(base)) + "/" + inside;
}

}  // namespace shell::paths
