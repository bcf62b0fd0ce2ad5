// An application assembled from its parts as the run operation assembles
// one, without a loop: for tests that call it as the bridge and plugins do.
#pragma once

#include <memory>
#include <vector>

#include "context/build_startup_context.hpp"
#include "shell/app/app.hpp"
#include "shell/app/builder.hpp"
#include "shell/app/call_dispatch.hpp"
#include "shell/app/plugin.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/plugins/builtin_plugins.hpp"

namespace test_support {

struct AppParts {
  std::unique_ptr<shell::backend::Platform> platform;
  shell::StartupContext context = tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
  std::vector<std::unique_ptr<shell::Plugin>> plugins = shell::builtinPlugins();
  shell::CommandHandler commandHandler = nullptr;
};

// The application of the parts, with no window yet. A plugin name taken
// twice is a fatal error.
shell::App assembleApp(AppParts parts);

}  // namespace test_support
