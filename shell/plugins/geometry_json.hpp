// The JSON forms of the platform's geometry records.
#pragma once

// The JSON forms of the platform's geometry records, as the page receives
// them: {x, y}, {width, height} and the monitor record.

#include <nlohmann/json_fwd.hpp>

#include "shell/platform/backend_window.hpp"

namespace shell::backend {

void to_json(nlohmann::json& json, const PhysicalPosition& position);
void to_json(nlohmann::json& json, const PhysicalSize& size);
void to_json(nlohmann::json& json, const PhysicalRect& rect);
void to_json(nlohmann::json& json, const Monitor& monitor);

}  // namespace shell::backend

namespace shell {

void to_json(nlohmann::json& json, Theme theme);

}  // namespace shell
