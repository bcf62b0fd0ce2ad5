// The bridge mark: the secret that only the host's bridge script sends.
#pragma once

// The mark of the host's own bridge script: a secret of this process, drawn
// from the operating system's random source, written into the script's text
// and sent by the script, and only by it, with every call. A page's own
// scripts cannot learn it, so a call that carries it has its body in the one
// form the script sends: a plain string.

#include <string>
#include <string_view>

namespace shell::bridge {

// The request header that carries the mark.
inline constexpr std::string_view kBridgeMarkHeader = "Tolvark-Bridge-Mark";
// The request header that carries the calling document's page id, which the
// transport script alone knows.
inline constexpr std::string_view kPageHeader = "Tolvark-Page";

class BridgeMark {
 public:
  // A fresh mark. An unreadable random source is fatal.
  static BridgeMark generate();

  // Whether `sent` is the mark, in a time that does not depend on where they
  // differ.
  bool matches(std::string_view sent) const;

  // The bridge script's text with the mark in place of its placeholder.
  std::string markScript(std::string_view script) const;

 private:
  explicit BridgeMark(std::string text) : text_(std::move(text)) {}

  std::string text_;  // lower-case hexadecimal
};

}  // namespace shell::bridge
