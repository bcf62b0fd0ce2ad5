/*
 * Checks the bridge mark: a generated secret that takes the place of the single placeholder in a
 * script. Passing the placeholder alone to markScript yields just the mark's text, which is how
 * these tests read the mark. The tests cover its hex form, that two marks differ, that it matches
 * only its exact text, and that a script with no placeholder or with two placeholders is a fatal
 * error.
 */
#include "shell/bridge/bridge_mark.hpp"

#include <gtest/gtest.h>

#include "shell/runtime/fatal.hpp"
#include "shell/scripts/scripts.hpp"

namespace {

using shell::bridge::BridgeMark;

constexpr std::string_view kPlaceholder = "@TOLVARK_BRIDGE_MARK@";

std::string textOf(const BridgeMark& mark) { return mark.markScript(kPlaceholder); }

TEST(BridgeMark, IsAFreshSecretOfSixtyFourHexDigits) {
  std::string first = textOf(BridgeMark::generate());
  std::string second = textOf(BridgeMark::generate());
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, second);
}

TEST(BridgeMark, MatchesItselfAndNothingElse) {
  BridgeMark mark = BridgeMark::generate();
  std::string text = textOf(mark);
  EXPECT_TRUE(mark.matches(text));
  auto changedAt = [&](std::size_t at) {
    std::string changed = text;
    // Replaces one character with a different hex digit, so each changed text is still well-formed
    // but differs at the first, a middle or the last position.
    changed[at] = changed[at] == '0' ? '1' : '0';
    return changed;
  };
  for (const std::string& other : {changedAt(0), changedAt(31), changedAt(63), text.substr(0, 63),
                                   text + "0", std::string(), std::string(kPlaceholder)}) {
    EXPECT_FALSE(mark.matches(other)) << other;
  }
}

TEST(BridgeMark, TakesThePlaceOfTheScriptsOnePlaceholder) {
  BridgeMark mark = BridgeMark::generate();
  EXPECT_EQ(mark.markScript("const m = \"@TOLVARK_BRIDGE_MARK@\";"),
            "const m = \"" + textOf(mark) + "\";");
  std::string bridge = mark.markScript(shell::bridgeScript);
  EXPECT_NE(bridge.find('"' + textOf(mark) + '"'), std::string::npos);
  EXPECT_EQ(bridge.find(kPlaceholder), std::string::npos);
  // Both zero placeholders and two placeholders throw, so a script must hold exactly one.
  EXPECT_THROW(mark.markScript("no placeholder"), shell::FatalError);
  EXPECT_THROW(mark.markScript("@TOLVARK_BRIDGE_MARK@ @TOLVARK_BRIDGE_MARK@"), shell::FatalError);
}

}  // namespace
