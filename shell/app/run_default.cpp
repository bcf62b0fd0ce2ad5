// The run on the platform of the backend linked into the executable. Apart
// from run.cpp, so that code that brings its own platform to runOn links
// without a backend.
#include "shell/app/run.hpp"

namespace shell {

Status run(Builder builder, StartupContext context) {
  return runOn(backend::createPlatform(), std::move(builder), std::move(context));
}

}  // namespace shell
