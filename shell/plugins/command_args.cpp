/*
 * Reads a single string or number from a call's JSON arguments, with `InvalidArgs` errors that
 * name the key and the command. An absent or null string key gives nothing, while a number key
 * must be present.
 */
#include "shell/plugins/command_args.hpp"

namespace shell {

namespace {

Error invalidArg(const Invocation& call, std::string_view key, std::string_view problem) {
  return Error{"InvalidArgs", "invalid args `" + std::string(key) + "` for command `" +
                                  call.command + "`: " + std::string(problem)};
}

}  // namespace

Result<std::optional<std::string>> optionalStringArg(const Invocation& call, std::string_view key) {
  auto found = call.args.find(key);
  if (found == call.args.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return invalidArg(call, key, "expected a string");
  return std::optional<std::string>(found->get<std::string>());
}

Result<double> requiredNumberArg(const Invocation& call, std::string_view key) {
  auto found = call.args.find(key);
  if (found == call.args.end()) return invalidArg(call, key, "missing required key");
  // A null value is present but not a number, so it fails here rather than as missing; integers
  // are accepted and read as doubles.
  if (!found->is_number()) return invalidArg(call, key, "expected a number");
  return found->get<double>();
}

}  // namespace shell
