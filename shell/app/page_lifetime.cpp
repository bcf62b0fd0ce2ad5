// Ending a page: its listeners dropped, its resources closed.
#include "shell/app/page_lifetime.hpp"

#include "shell/app/app_state.hpp"

namespace shell {

void endPage(AppState& state, backend::WindowId window) {
  state.events.forget(window);
  state.resources.closeOwnedBy(window);
}

}  // namespace shell
