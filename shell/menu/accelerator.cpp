// Parsing and printing keyboard accelerators.
#include "shell/menu/accelerator.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace shell::menu {

namespace {

using Key = Accelerator::Key;

// Maps a lower-case modifier name to its bit in Accelerator::modifiers.
struct ModifierName {
  std::string_view name;
  std::uint8_t bit;
};

// Names are lower case because lookups use lower-cased text. Several names share one bit, so
// "cmdorctrl" means Control and "cmd" means Super.
constexpr std::array<ModifierName, 11> kModifiers = {{
    {"ctrl", Accelerator::Control},
    {"control", Accelerator::Control},
    {"cmdorctrl", Accelerator::Control},
    {"commandorcontrol", Accelerator::Control},
    {"shift", Accelerator::Shift},
    {"alt", Accelerator::Alt},
    {"option", Accelerator::Alt},
    {"super", Accelerator::Super},
    {"meta", Accelerator::Super},
    {"cmd", Accelerator::Super},
    {"command", Accelerator::Super},
}};

// `character` matters only for Key::Character entries and is 0 for the others.
struct KeyName {
  std::string_view name;
  Key key;
  char character;
};

// The named punctuation keys give "plus" as the only way to name '+', which otherwise separates
// the parts.
constexpr std::array<KeyName, 33> kKeys = {{
    {"enter", Key::Enter, 0},
    {"return", Key::Enter, 0},
    {"tab", Key::Tab, 0},
    {"space", Key::Space, 0},
    {"backspace", Key::Backspace, 0},
    {"delete", Key::Delete, 0},
    {"insert", Key::Insert, 0},
    {"escape", Key::Escape, 0},
    {"esc", Key::Escape, 0},
    {"home", Key::Home, 0},
    {"end", Key::End, 0},
    {"pageup", Key::PageUp, 0},
    {"pagedown", Key::PageDown, 0},
    {"up", Key::Up, 0},
    {"arrowup", Key::Up, 0},
    {"down", Key::Down, 0},
    {"arrowdown", Key::Down, 0},
    {"left", Key::Left, 0},
    {"arrowleft", Key::Left, 0},
    {"right", Key::Right, 0},
    {"arrowright", Key::Right, 0},
    {"plus", Key::Character, '+'},
    {"minus", Key::Character, '-'},
    {"equal", Key::Character, '='},
    {"comma", Key::Character, ','},
    {"period", Key::Character, '.'},
    {"slash", Key::Character, '/'},
    {"backslash", Key::Character, '\\'},
    {"semicolon", Key::Character, ';'},
    {"quote", Key::Character, '\''},
    {"bracketleft", Key::Character, '['},
    {"bracketright", Key::Character, ']'},
    {"backquote", Key::Character, '`'},
}};

// Punctuation keys that may be written as themselves; '+' is absent because it separates the
// parts.
constexpr std::string_view kPunctuation = "-=,./;'[]\\`";
constexpr int kMaxFunctionKey = 24;

Error acceleratorError(std::string detail) { return Error{"AcceleratorError", std::move(detail)}; }

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Only spaces and tabs are trimmed, so "Ctrl + A" parses like "Ctrl+A".
std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::uint8_t> modifierBit(const std::string& name) {
  for (const auto& modifier : kModifiers) {
    if (modifier.name == name) return modifier.bit;
  }
  return std::nullopt;
}

// F1 to F24.
std::optional<std::uint8_t> functionKey(const std::string& name) {
  // Accepts "f" followed by one or two digits. name[1] == '0' rejects "f0" and "f01", and the
  // range check rejects "f25". A lone "f" never gets here because setKey reads it as a letter
  // first.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return std::nullopt;
  int number = 0;
  for (char c : std::string_view(name).substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (name[1] == '0' || number < 1 || number > kMaxFunctionKey) return std::nullopt;
  return static_cast<std::uint8_t>(number);
}

// The order of tries matters: a single character first, so "f" is the letter F, then function
// keys, then the named keys. Letters are stored lower case because `name` was lower-cased.
bool setKey(Accelerator& accelerator, const std::string& name) {
  if (name.size() == 1) {
    char c = name[0];
    bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 kPunctuation.find(c) != std::string_view::npos;
    if (!plain) return false;
    accelerator.key = Key::Character;
    accelerator.character = c;
    return true;
  }
  if (auto number = functionKey(name)) {
    accelerator.key = Key::Function;
    accelerator.function = *number;
    return true;
  }
  for (const auto& key : kKeys) {
    if (key.name != name) continue;
    accelerator.key = key.key;
    accelerator.character = key.character;
    return true;
  }
  return false;
}

}  // namespace

// Splits at each '+'. Every part but the last must be a modifier and the last must be a key.
// Example: "CmdOrCtrl+Shift+N" sets Control, then Shift, then the character 'n'. "Ctrl++" and ""
// fail on an empty part.
Result<Accelerator> parseAccelerator(std::string_view text) {
  Accelerator accelerator;
  std::size_t start = 0;
  while (true) {
    std::size_t plus = text.find('+', start);
    bool last = plus == std::string_view::npos;
    std::string_view part =
        trimmed(text.substr(start, last ? std::string_view::npos : plus - start));
    std::string name = lowerCase(part);
    if (name.empty()) {
      return acceleratorError("`" + std::string(text) +
                              "` has an empty part; write the plus key as Plus");
    }
    if (last) {
      // A last part that is a modifier, as in "Ctrl+Shift", gets the "names no key" error instead
      // of "unknown key".
      if (!setKey(accelerator, name)) {
        return acceleratorError(modifierBit(name) ? "`" + std::string(text) + "` names no key"
                                                  : "unknown key `" + std::string(part) + "`");
      }
      return accelerator;
    }
    auto bit = modifierBit(name);
    if (!bit) return acceleratorError("unknown modifier `" + std::string(part) + "`");
    // Bits are OR-ed, so a repeated modifier such as "Ctrl+Control+A" is harmless.
    accelerator.modifiers |= *bit;
    start = plus + 1;
  }
}

}  // namespace shell::menu
