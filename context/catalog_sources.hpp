#pragma once

#include <span>
#include <string_view>

namespace tolvark {

// One of the shell's permission catalogues as data: its key, the references
// of its default set in their own order, and its commands in byte order.
struct CatalogSource {
  std::string_view key;
  std::span<const std::string_view> defaultSet;
  std::span<const std::string_view> commands;
};

// The ten catalogues, in key order.
std::span<const CatalogSource> catalogSources();

}  // namespace tolvark
