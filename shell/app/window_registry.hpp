// The window registry: windows and their web-view labels under one lock.
#pragma once

// The application's windows and the labels of their web views, with the lock
// that guards them: any thread may read it, the loop thread changes it.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/backend_window.hpp"

namespace shell {

class WindowRegistry {
 public:
  struct Entry {
    std::string label;
    std::vector<std::string> webviewLabels;
  };
  using Windows = std::map<backend::WindowId, Entry>;

  void add(backend::WindowId id, Entry entry);
  // Forgets the window; true when no window is left.
  bool remove(backend::WindowId id);
  bool contains(backend::WindowId id) const;
  std::optional<Entry> find(backend::WindowId id) const;
  // Every window as it is now, copied under the lock.
  Windows snapshot() const;

 private:
  mutable std::mutex lock_;
  Windows windows_;
};

}  // namespace shell
