// Opening and ending the pages of the application's windows.
#include "shell/app/page_registry.hpp"

namespace shell {

// Ids come from a counter that only grows, so a closed page's id is never given again.
backend::PageId PageRegistry::open(backend::WindowId window) {
  backend::PageId id = nextId_++;
  open_.emplace(id, window);
  return id;
}

bool PageRegistry::isOpenIn(backend::PageId page, backend::WindowId window) const {
  auto it = open_.find(page);
  return it != open_.end() && it->second == window;
}

// A page of another window is left open and gives false.
bool PageRegistry::close(backend::PageId page, backend::WindowId window) {
  if (!isOpenIn(page, window)) return false;
  open_.erase(page);
  return true;
}

// One pass removes the window's pages and gives their ids in ascending order; a window with none
// gives an empty vector.
std::vector<backend::PageId> PageRegistry::closeAllOf(backend::WindowId window) {
  std::vector<backend::PageId> closed;
  std::erase_if(open_, [&](const auto& entry) {
    if (entry.second != window) return false;
    closed.push_back(entry.first);
    return true;
  });
  return closed;
}

}  // namespace shell
