// Glob patterns: compiled tokens that keep their source text.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/runtime/result.hpp"

namespace shell {

class GlobPattern;

// Compiles a pattern. A malformed one gives a "GlobError" whose detail names
// the byte position and the fault.
Result<GlobPattern> compileGlob(std::string_view pattern);

// A compiled glob pattern over bytes. It matches a text as a whole and
// case-sensitively: `*` any run of bytes, `?` one byte, `[...]` one byte of a
// class (ranges `a-z`; `!` or `^` first negates; `]` first is a member).
class GlobPattern {
 public:
  struct AnyByte {};
  struct AnyRun {};
  struct ByteClass {
    // Inclusive byte ranges; a single byte is a range of one.
    std::vector<std::pair<unsigned char, unsigned char>> ranges;
    bool negated = false;
  };
  using Token = std::variant<char, AnyByte, AnyRun, ByteClass>;

  const std::string& source() const { return source_; }
  bool matches(std::string_view text) const;

  bool operator==(const GlobPattern& other) const { return source_ == other.source_; }

 private:
  friend Result<GlobPattern> compileGlob(std::string_view pattern);
  GlobPattern(std::string source, std::vector<Token> tokens)
      : source_(std::move(source)), tokens_(std::move(tokens)) {}

  std::string source_;
  std::vector<Token> tokens_;
};

}  // namespace shell
