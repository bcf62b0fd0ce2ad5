/*
 * Holds the single set-up callback: a no-op returning success by default, replaceable, and taken
 * out to leave null behind.
 */
#include "shell/builder.hpp"

namespace shell {

Builder Builder::withDefaults() {
  Builder builder;
  builder.setup_ = [](App&) { return success(); };
  return builder;
}

void Builder::setSetup(SetupCallback setup) { setup_ = std::move(setup); }

SetupCallback Builder::takeSetup() { return std::exchange(setup_, nullptr); }

}  // namespace shell
