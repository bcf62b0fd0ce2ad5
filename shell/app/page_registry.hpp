// The pages (documents, in any frame) that the application's windows show.
#pragma once

// Every document that the shell's script world starts in a frame of a
// window's web view is a page with an id of the shell's own. What a page
// holds (resources, event listeners) is owned by its id and ends when the
// page does. Loop thread only.

#include <map>
#include <vector>

#include "shell/platform/backend_window.hpp"

namespace shell {

class PageRegistry {
 public:
  // A new page of the window. Ids are never reused.
  backend::PageId open(backend::WindowId window);
  bool isOpenIn(backend::PageId page, backend::WindowId window) const;
  // Ends the page; false when it is not an open page of the window.
  bool close(backend::PageId page, backend::WindowId window);
  // Ends every page of the window and gives their ids.
  std::vector<backend::PageId> closeAllOf(backend::WindowId window);

 private:
  std::map<backend::PageId, backend::WindowId> open_;
  backend::PageId nextId_ = 1;
};

}  // namespace shell
