#pragma once

#include <cstddef>
#include <functional>

#include "shell/app/builder.hpp"
#include "shell/app/run.hpp"
#include "shell/app/startup_context.hpp"

namespace tolvark {

// Titles the main window once the shell has created it.
shell::Status SetupHook(shell::App& app);

// Builds the start-up context on its own thread and runs the shell with it.
// Ends the process: with the shell's status, or 101 on a fatal failure.
void runApp();

inline constexpr std::size_t kContextThreadStackSize = 8 * 1024 * 1024;

// The parts of start-up that tests replace to reach its failure paths.
struct StartupSeams {
  std::function<shell::StartupContext(shell::StaticAssetTable)> buildContext;
  std::size_t contextThreadStackSize = kContextThreadStackSize;
  std::function<shell::Status(shell::Builder, shell::StartupContext)> runShell;
};

void runAppWith(StartupSeams seams);

}  // namespace tolvark
