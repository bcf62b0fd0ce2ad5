/*
 * Runs the application on backend::createPlatform's platform through runOn.
 */
#include "shell/run.hpp"

namespace shell {

Status run(Builder builder, StartupContext context) {
  return runOn(backend::createPlatform(), std::move(builder), std::move(context));
}

}  // namespace shell
