// A shared, comparable JSON value.
#include "shell/formats/json_value.hpp"

#include <nlohmann/json.hpp>

namespace shell {

JsonValue::JsonValue(const nlohmann::json& value)
    : value_(std::make_shared<const nlohmann::json>(value)) {}

bool JsonValue::operator==(const JsonValue& other) const { return *value_ == *other.value_; }

}  // namespace shell
