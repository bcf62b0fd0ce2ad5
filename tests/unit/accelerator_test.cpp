/*
 * Table-driven tests of parseAccelerator. ParsesAccelerator checks that each accepted text yields
 * the expected modifier bits, key kind, character and function number. RefusesAccelerator checks
 * that each refused text gives an AcceleratorError whose detail contains the expected phrase. The
 * PrintTo overloads make gtest name each case by its text.
 */
#include "shell/menu/accelerator.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using shell::menu::Accelerator;
using shell::menu::parseAccelerator;
using Key = Accelerator::Key;

struct ParsedCase {
  const char* text;
  Accelerator expected;
};
// Failure messages show the case's text rather than gtest's byte dump of the struct.
void PrintTo(const ParsedCase& c, std::ostream* out) { *out << c.text; }

class ParsesAccelerator : public testing::TestWithParam<ParsedCase> {};

TEST_P(ParsesAccelerator, IntoModifiersAndKey) {
  auto parsed = parseAccelerator(GetParam().text);
  ASSERT_TRUE(parsed.ok()) << parsed.error().debug();
  const Accelerator& got = parsed.value();
  const Accelerator& want = GetParam().expected;
  // Each field is compared separately, so a failure names the field that differs.
  EXPECT_EQ(got.modifiers, want.modifiers);
  EXPECT_EQ(got.key, want.key);
  EXPECT_EQ(got.character, want.character);
  EXPECT_EQ(got.function, want.function);
}

constexpr std::uint8_t kCtrl = Accelerator::Control;
constexpr std::uint8_t kShift = Accelerator::Shift;
constexpr std::uint8_t kAlt = Accelerator::Alt;
constexpr std::uint8_t kSuper = Accelerator::Super;

// These cases show that modifier names ignore case and that spaces around + are dropped. CmdOrCtrl
// means Ctrl, and Option, Meta, Cmd, Super and Command together give only Alt and Super. Letters
// are lowercased, Plus and BracketLeft map to their characters, and F4 is a function key numbered
// 4 with no character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsesAccelerator,
    testing::Values(
        ParsedCase{"Q", {0, Key::Character, 'q', 0}},
        ParsedCase{"Ctrl+Q", {kCtrl, Key::Character, 'q', 0}},
        ParsedCase{"CmdOrCtrl+Shift+N", {kCtrl | kShift, Key::Character, 'n', 0}},
        ParsedCase{"commandorcontrol+n", {kCtrl, Key::Character, 'n', 0}},
        ParsedCase{"Control + Alt + 7", {kCtrl | kAlt, Key::Character, '7', 0}},
        ParsedCase{"Option+Meta+Cmd+Super+Command+x", {kAlt | kSuper, Key::Character, 'x', 0}},
        ParsedCase{"Alt+F4", {kAlt, Key::Function, 0, 4}},
        ParsedCase{"f24", {0, Key::Function, 0, 24}},
        ParsedCase{"Ctrl+Plus", {kCtrl, Key::Character, '+', 0}},
        ParsedCase{"Ctrl+-", {kCtrl, Key::Character, '-', 0}},
        ParsedCase{"Ctrl+BracketLeft", {kCtrl, Key::Character, '[', 0}},
        ParsedCase{"Shift+Delete", {kShift, Key::Delete, 0, 0}},
        ParsedCase{"Return", {0, Key::Enter, 0, 0}}, ParsedCase{"Esc", {0, Key::Escape, 0, 0}},
        ParsedCase{"ArrowUp", {0, Key::Up, 0, 0}}, ParsedCase{"PageDown", {0, Key::PageDown, 0, 0}},
        ParsedCase{"Super+Space", {kSuper, Key::Space, 0, 0}}));

struct RefusedCase {
  const char* text;
  const char* detail;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class RefusesAccelerator : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesAccelerator, WithAClearError) {
  auto parsed = parseAccelerator(GetParam().text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().kind, "AcceleratorError");
  // Only a substring of the detail is required, so the wording around it can change.
  EXPECT_NE(parsed.error().detail.find(GetParam().detail), std::string::npos)
      << parsed.error().detail;
}

// These cases show that + only separates parts, so a plus key must be written Plus. The key must
// come last, and function keys run from F1 to F24 without leading zeros. Multi-letter, non-ASCII
// and some punctuation keys are refused: ! is refused while - is accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusesAccelerator,
    testing::Values(
        RefusedCase{"", "empty part"}, RefusedCase{"Ctrl+", "empty part"},
        RefusedCase{"Ctrl++", "write the plus key as Plus"}, RefusedCase{"+Q", "empty part"},
        RefusedCase{"Ctrl", "names no key"}, RefusedCase{"Ctrl+Shift", "names no key"},
        RefusedCase{"Hyper+Q", "unknown modifier `Hyper`"},
        RefusedCase{"Q+Ctrl", "unknown modifier `Q`"}, RefusedCase{"Ctrl+F0", "unknown key `F0`"},
        RefusedCase{"Ctrl+F25", "unknown key `F25`"}, RefusedCase{"Ctrl+F01", "unknown key `F01`"},
        RefusedCase{"Ctrl+QQ", "unknown key `QQ`"}, RefusedCase{"Ctrl+é", "unknown key"},
        RefusedCase{"Ctrl+!", "unknown key `!`"}));

}  // namespace
