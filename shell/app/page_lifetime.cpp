// Ending a page: its listeners dropped, its resources closed.
#include "shell/app/page_lifetime.hpp"

#include "shell/app/app.hpp"
#include "shell/app/event_bus.hpp"
#include "shell/app/resource_table.hpp"

namespace shell {

void endPage(const App& app, backend::WindowId window) {
  app.events().forget(window);
  app.resources().closeOwnedBy(window);
}

}  // namespace shell
