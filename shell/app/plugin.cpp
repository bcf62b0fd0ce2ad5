// A command's error answer.
#include "shell/app/plugin.hpp"

#include <nlohmann/json.hpp>

namespace shell {

CommandResult commandError(std::string text) { return Error{"CommandError", std::move(text)}; }

}  // namespace shell
