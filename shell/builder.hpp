#pragma once

#include <functional>

#include "shell/result.hpp"

namespace shell {

class App;

// Called once, on the loop thread, after the configured windows exist.
using SetupCallback = std::function<Status(App&)>;

// What an application is made of before it runs.
class Builder {
 public:
  // The shell's defaults: a set-up step that does nothing.
  static Builder withDefaults();

  // Replaces the set-up step; the previous one is released.
  void setSetup(SetupCallback setup);

  // Takes the set-up step out of its slot, so it runs at most once.
  SetupCallback takeSetup();

 private:
  Builder() = default;
  SetupCallback setup_;
};

}  // namespace shell
