// A shared, comparable JSON value for records.
#pragma once

// A JSON value that a record keeps as it was given: copies share it, and two
// compare equal when their contents do. Its header needs only the library's
// forward declarations, so records that hold one stay light to include.

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace shell {

class JsonValue {
 public:
  explicit JsonValue(const nlohmann::json& value);

  const nlohmann::json& get() const { return *value_; }
  bool operator==(const JsonValue& other) const;

 private:
  std::shared_ptr<const nlohmann::json> value_;
};

}  // namespace shell
