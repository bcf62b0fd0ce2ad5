// Android bundle settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// Android packaging options: the minimum SDK defaults to 24, the version code is unset unless
// given, and automatic increment is off.
struct AndroidBundleSettings {
  std::uint32_t minSdkVersion = 24;
  std::optional<std::uint32_t> versionCode{};
  bool autoIncrementVersionCode = false;
  std::optional<std::string> debugApplicationIdSuffix{};

  bool operator==(const AndroidBundleSettings&) const = default;
};

}  // namespace shell
