// Geometry and monitor records as JSON.
#include "shell/plugins/geometry_json.hpp"

#include <nlohmann/json.hpp>

namespace shell::backend {

void to_json(nlohmann::json& json, const PhysicalPosition& position) {
  json = {{"x", position.x}, {"y", position.y}};
}

void to_json(nlohmann::json& json, const PhysicalSize& size) {
  json = {{"width", size.width}, {"height", size.height}};
}

void to_json(nlohmann::json& json, const PhysicalRect& rect) {
  json = {{"position", rect.position}, {"size", rect.size}};
}

// A monitor with no name gets JSON null for `name`. Position, size and work area use the overloads
// above, so workArea becomes {position: {x, y}, size: {width, height}}.
void to_json(nlohmann::json& json, const Monitor& monitor) {
  json = {{"name", monitor.name ? nlohmann::json(*monitor.name) : nlohmann::json()},
          {"position", monitor.position},
          {"size", monitor.size},
          {"scaleFactor", monitor.scaleFactor},
          {"workArea", monitor.workArea}};
}

}  // namespace shell::backend

namespace shell {

// Any theme other than kDark is written as "light".
void to_json(nlohmann::json& json, Theme theme) { json = theme == Theme::kDark ? "dark" : "light"; }

}  // namespace shell
