// Running an application on the default platform or a given one.
#pragma once

#include <memory>

#include "shell/platform/backend.hpp"
#include "shell/app/builder.hpp"
#include "shell/runtime/result.hpp"
#include "shell/app/startup_context.hpp"

namespace shell {

// Runs the application on the platform of the backend linked into the
// executable (backend::createPlatform). Gives back an error only for a
// failure before the event loop starts; once the loop runs it does not
// return: when the loop ends the process exits with status 0. A fatal error
// raised inside the loop unwinds out of it after the dispatch that caught it.
Status run(Builder builder, StartupContext context);

// The same on a given platform.
Status runOn(std::unique_ptr<backend::Platform> platform, Builder builder, StartupContext context);

}  // namespace shell
