/*
 * Runs start-up in two stages. First, a job on its own named thread, with the stack size the seams
 * give, turns an empty asset table into the start-up context through the seams' builder. Then the
 * seams' run function gets that context together with a builder whose setup hook titles the main
 * window. A failure in either stage ends the process with a fatal report.
 */
#include "src/lib.hpp"

#include <cstdio>
#include <cstdlib>

#include "context/build_app_settings.hpp"
#include "context/build_startup_context.hpp"
#include "shell/app/app.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/runtime/named_thread.hpp"

namespace tolvark {

namespace {
constexpr const char* kContextThreadName = "tolvark-generated-context-create";
constexpr const char* kContextFailedLine =
    "the generated context failed with a fatal error during its creation";
constexpr const char* kRunFailedText = "an error occurred while running the application";
}  // namespace

shell::Status SetupHook(shell::App& app) {
  shell::WebviewWindow main = shell::require(app.getWebviewWindow("main"));
  (void)main.window.setTitle(std::string(kProductName));
  return shell::success();
}

void runAppWith(StartupSeams seams) {
  shell::Builder builder = shell::Builder::withDefaults();
  builder.setSetup(SetupHook);

  shell::ThreadSettings settings;
  settings.setName(kContextThreadName).setStackSize(seams.contextThreadStackSize);
  auto job = [assets = emptyStaticAssetTable(), build = std::move(seams.buildContext)]() mutable {
    return build(std::move(assets));
  };
  auto spawned = shell::spawnThread<shell::StartupContext>(std::move(settings), std::move(job));
  if (!spawned.ok()) {
    shell::fail("unable to create thread with 8MiB stack: " + spawned.error().debug());
  }
  // An empty context means the job produced none; the process then exits with the fatal status
  // without running the shell.
  std::optional<shell::StartupContext> context = std::move(spawned).value().join();
  if (!context) {
    std::fprintf(stderr, "%s\n", kContextFailedLine);
    std::fflush(stdout);
    std::exit(shell::kFatalExitStatus);
  }

  shell::Status status = seams.runShell(std::move(builder), std::move(*context));
  if (!status.ok()) shell::fail(std::string(kRunFailedText) + ": " + status.error().debug());
}

}  // namespace tolvark
