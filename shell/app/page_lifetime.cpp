// Ending a page: its listeners dropped, its resources closed, plugins told.
#include "shell/app/page_lifetime.hpp"

#include "shell/app/app.hpp"
#include "shell/app/event_bus.hpp"
#include "shell/app/plugin_registry.hpp"
#include "shell/app/resource_table.hpp"

namespace shell {

void endPage(const App& app, const PluginRegistry& plugins, backend::PageId page) {
  app.events().forget(page);
  app.resources().closeOwnedBy(page);
  for (const auto& plugin : plugins.all()) plugin->pageEnded(page);
}

}  // namespace shell
