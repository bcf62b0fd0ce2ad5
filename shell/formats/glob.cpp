// Compiling and matching glob patterns.
#include "shell/formats/glob.hpp"

namespace shell {

namespace {

using Token = GlobPattern::Token;

// `position` is a byte offset into the pattern, so "[a" gives "position 0: unclosed character
// class".
Error globError(std::size_t position, std::string_view fault) {
  return Error{"GlobError", "position " + std::to_string(position) + ": " + std::string(fault)};
}

// Reads the class that opens at `open`; on success `next` is the byte after it.
Result<GlobPattern::ByteClass> parseClass(std::string_view pattern, std::size_t open,
                                          std::size_t& next) {
  GlobPattern::ByteClass byteClass;
  std::size_t at = open + 1;
  if (at < pattern.size() && (pattern[at] == '!' || pattern[at] == '^')) {
    byteClass.negated = true;
    ++at;
  }
  // `first` lets a ']' right after the opening bracket, or after its negation mark, be a member:
  // "[]a]" holds ']' and 'a'.
  for (bool first = true;; first = false) {
    // Running off the end reports the opening bracket's position, not the end's.
    if (at >= pattern.size()) return globError(open, "unclosed character class");
    const auto low = static_cast<unsigned char>(pattern[at]);
    if (low == ']' && !first) break;
    // A range needs a byte after '-' that is not ']'. So "[a-z]" gives the range a..z and then
    // closes, with `next` at 5. In "[a-]", 'a' and '-' are single members.
    if (at + 2 < pattern.size() && pattern[at + 1] == '-' && pattern[at + 2] != ']') {
      const auto high = static_cast<unsigned char>(pattern[at + 2]);
      // A reversed range such as "z-a" is reported at the position of its first byte.
      if (high < low) return globError(at, "range ends before it starts");
      byteClass.ranges.emplace_back(low, high);
      at += 3;
    } else {
      byteClass.ranges.emplace_back(low, low);
      ++at;
    }
  }
  next = at + 1;
  return byteClass;
}

bool matchesByte(const Token& token, unsigned char byte) {
  // Both sides are compared as unsigned bytes, so bytes above 0x7F match whatever the signedness
  // of char.
  if (const char* literal = std::get_if<char>(&token))
    return static_cast<unsigned char>(*literal) == byte;
  if (std::holds_alternative<GlobPattern::AnyByte>(token)) return true;
  const auto& byteClass = std::get<GlobPattern::ByteClass>(token);
  bool member = false;
  // A byte is a member when any range holds it. The result is then flipped when the class is
  // negated.
  for (const auto& [low, high] : byteClass.ranges) member = member || (low <= byte && byte <= high);
  return member != byteClass.negated;
}

bool isAnyRun(const Token& token) { return std::holds_alternative<GlobPattern::AnyRun>(token); }

}  // namespace

// No escape character exists: any byte other than '*', '?' or '[' becomes a literal token.
Result<GlobPattern> compileGlob(std::string_view pattern) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < pattern.size();) {
    switch (pattern[at]) {
      case '*':
        // A run of stars matches what one star does.
        if (tokens.empty() || !isAnyRun(tokens.back())) tokens.emplace_back(GlobPattern::AnyRun{});
        ++at;
        break;
      case '?':
        tokens.emplace_back(GlobPattern::AnyByte{});
        ++at;
        break;
      case '[': {
        // `at` is passed as both the class start and the out-parameter, so on success it jumps
        // past the ']'.
        auto byteClass = parseClass(pattern, at, at);
        if (!byteClass.ok()) return byteClass.error();
        tokens.emplace_back(std::move(byteClass).value());
        break;
      }
      default:
        tokens.emplace_back(pattern[at]);
        ++at;
    }
  }
  return GlobPattern(std::string(pattern), std::move(tokens));
}

bool GlobPattern::matches(std::string_view text) const {
  // Greedy match that, on a mismatch, lets the last star take one byte more.
  constexpr std::size_t kNoStar = static_cast<std::size_t>(-1);
  // `star` is the index of the last AnyRun seen, and `starByte` is the text position it has
  // consumed up to.
  std::size_t token = 0, byte = 0, star = kNoStar, starByte = 0;
  while (byte < text.size()) {
    if (token < tokens_.size() && isAnyRun(tokens_[token])) {
      star = token++;
      starByte = byte;
    } else if (token < tokens_.size() &&
               matchesByte(tokens_[token], static_cast<unsigned char>(text[byte]))) {
      ++token;
      ++byte;
    } else if (star != kNoStar) {
      token = star + 1;
      byte = ++starByte;
    } else {
      return false;
    }
  }
  while (token < tokens_.size() && isAnyRun(tokens_[token])) ++token;
  // Stars left at the end of the pattern match the empty rest of the text. Any other unused token
  // means no match.
  return token == tokens_.size();
}

}  // namespace shell
