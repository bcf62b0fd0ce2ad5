#pragma once

#include "context/context_constants.hpp"
#include "shell/app/assets.hpp"
#include "shell/app/startup_context.hpp"

namespace tolvark {

// The application's empty table of embedded front-end files.
shell::StaticAssetTable emptyStaticAssetTable();

// Assembles Tolvark's start-up context from compiled-in values. A failed
// parse of a constant is a fatal error of the calling thread.
shell::StartupContext buildStartupContext(shell::StaticAssetTable assets,
                                          const ContextConstants& constants = {});

}  // namespace tolvark
