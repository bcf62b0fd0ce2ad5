/*
 * Checks glob compilation and matching. A malformed pattern fails with a GlobError that names the
 * position of the offending character class. A compiled pattern matches the whole text
 * case-sensitively, with '*', '?', ranges and negated classes.
 */
#include "shell/formats/glob.hpp"

#include <gtest/gtest.h>

namespace {

struct MalformedPattern {
  const char* pattern;
  const char* detail;
};

TEST(GlobTest, MalformedPatternsGiveThePositionAndTheFault) {
  // The position is the index of the '[' that opens the faulty class, so "ab[!" reports 2. A ']'
  // just after '[' counts as a member, so "[]" never closes.
  const MalformedPattern cases[] = {
      {"[main", "position 0: unclosed character class"},
      {"ab[!", "position 2: unclosed character class"},
      {"[]", "position 0: unclosed character class"},
      {"a[]b", "position 1: unclosed character class"},
      {"x[z-a]", "position 2: range ends before it starts"},
  };
  for (const auto& [pattern, detail] : cases) {
    shell::Result<shell::GlobPattern> compiled = shell::compileGlob(pattern);
    ASSERT_FALSE(compiled.ok()) << pattern;
    EXPECT_EQ(compiled.error(), (shell::Error{"GlobError", detail})) << pattern;
  }
}

struct MatchCase {
  const char* pattern;
  const char* text;
  bool matches;
};

TEST(GlobTest, MatchesTheWholeTextCaseSensitively) {
  // Matching is anchored at both ends, so "main" rejects "main2" and "a*" rejects "ba". '*' may
  // match nothing, and '!' and '^' both negate a class. A ']' first in a class and a '-' last in
  // it are literal. "*a*b" fails on "xaxxbx" because the text must end at the final 'b'.
  const MatchCase cases[] = {{"main", "main", true},
                             {"main", "Main", false},
                             {"main", "MAIN", false},
                             {"main", "main2", false},
                             {"main", "xmain", false},
                             {"main", "mai", false},
                             {"main", "", false},
                             {"", "", true},
                             {"", "a", false},
                             {"*", "", true},
                             {"*", "any label", true},
                             {"m*", "m", true},
                             {"m*", "main", true},
                             {"m*", "Main", false},
                             {"?", "", false},
                             {"?", "a", true},
                             {"?", "ab", false},
                             {"w?n", "win", true},
                             {"[a-c]x", "bx", true},
                             {"[a-c]x", "dx", false},
                             {"[!a-c]", "d", true},
                             {"[!a-c]", "a", false},
                             {"[^a]", "b", true},
                             {"[^a]", "a", false},
                             {"[]]", "]", true},
                             {"[a-]", "-", true},
                             {"[a-]", "b", false},
                             {"view-[0-9]", "view-7", true},
                             {"view-[0-9]", "view-77", false},
                             {"*a*b", "xaxxb", true},
                             {"*a*b", "xaxxbx", false},
                             {"a*b*c", "abbbc", true},
                             {"a*b*c", "acb", false},
                             {"**x", "yx", true},
                             {"a*", "ba", false}};
  for (const auto& [pattern, text, matches] : cases) {
    shell::Result<shell::GlobPattern> compiled = shell::compileGlob(pattern);
    ASSERT_TRUE(compiled.ok()) << pattern;
    EXPECT_EQ(compiled.value().matches(text), matches) << pattern << " on " << text;
  }
}

TEST(GlobTest, CompiledPatternKeepsItsSource) {
  // source() gives back the pattern text exactly as it was compiled.
  EXPECT_EQ(shell::compileGlob("w[0-9]*").value().source(), "w[0-9]*");
}

}  // namespace
