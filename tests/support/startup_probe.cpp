// The start-up code with one of its seams replaced, chosen by the first
// argument, so that window tests reach the failure paths of a real process.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

#include "context/build_startup_context.hpp"
#include "shell/app/plugin.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/runtime/standard_descriptors.hpp"
#include "src/lib.hpp"

namespace {

using tolvark::StartupSeams;

shell::StartupContext buildWith(shell::StaticAssetTable assets,
                                const tolvark::ContextConstants& constants = {}) {
  return tolvark::buildStartupContext(std::move(assets), constants);
}

StartupSeams defaults() {
  return {[](shell::StaticAssetTable assets) { return buildWith(std::move(assets)); },
          tolvark::kContextThreadStackSize, shell::run};
}

// Gives the main window another label or title before the shell gets it.
StartupSeams withMainWindow(std::string label, std::string title) {
  StartupSeams seams = defaults();
  seams.buildContext = [label, title](shell::StaticAssetTable assets) {
    shell::StartupContext context = buildWith(std::move(assets));
    context.settings.app.windows.at(0).label = label;
    context.settings.app.windows.at(0).title = title;
    return context;
  };
  return seams;
}

// A plugin of the application's own that takes a name the shell uses.
class ClashingPlugin final : public shell::Plugin {
 public:
  std::string_view name() const override { return "window"; }
  std::optional<shell::CommandResult> invoke(shell::Invocation&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char** argv) {
  shell::openClosedStandardDescriptors();  // as the executable's entry does
  std::string_view mode = argc > 1 ? argv[1] : "";
  StartupSeams seams = defaults();
  if (mode == "context-fails") {
    seams.buildContext = [](shell::StaticAssetTable assets) {
      return buildWith(std::move(assets), {.devUrl = "no url at all"});
    };
  } else if (mode == "thread-fails") {
    seams.contextThreadStackSize = SIZE_MAX / 2;
  } else if (mode == "no-main-window") {
    seams = withMainWindow("secondary", "Tolvark");
  } else if (mode == "initial-title") {
    seams = withMainWindow("main", "Untitled");
  } else if (mode == "no-global-api") {
    seams.buildContext = [](shell::StaticAssetTable assets) {
      shell::StartupContext context = buildWith(std::move(assets));
      context.settings.app.withGlobalApi = false;
      return context;
    };
  } else if (mode == "duplicate-plugin") {
    seams.runShell = [](shell::Builder builder, shell::StartupContext context) {
      builder.addPlugin(std::make_unique<ClashingPlugin>());
      return shell::run(std::move(builder), std::move(context));
    };
  } else if (mode == "allocation-fails") {
    volatile std::size_t huge = SIZE_MAX / 4;
    void* p = ::operator new(huge);
    std::printf("allocated %p\n", p);
    return 0;
  } else if (mode != "normal") {
    std::fprintf(stderr, "unknown mode\n");
    return 2;
  }
  return shell::runAsThreadTop([&] { tolvark::runAppWith(std::move(seams)); })
             ? 0
             : shell::kFatalExitStatus;
}
