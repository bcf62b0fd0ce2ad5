// The window registry: windows and their web-view labels under one lock.
#include "shell/app/window_registry.hpp"

namespace shell {

// Replaces any entry already under the id.
void WindowRegistry::add(backend::WindowId id, Entry entry) {
  std::lock_guard lock(lock_);
  windows_[id] = std::move(entry);
}

// Erasing an absent id changes nothing, yet emptiness is still reported, so this gives true
// whenever no window is left.
bool WindowRegistry::remove(backend::WindowId id) {
  std::lock_guard lock(lock_);
  windows_.erase(id);
  return windows_.empty();
}

bool WindowRegistry::contains(backend::WindowId id) const {
  std::lock_guard lock(lock_);
  return windows_.contains(id);
}

std::optional<WindowRegistry::Entry> WindowRegistry::find(backend::WindowId id) const {
  std::lock_guard lock(lock_);
  auto it = windows_.find(id);
  if (it == windows_.end()) return std::nullopt;
  return it->second;
}

// A copy, so callers can walk it after the lock is let go.
WindowRegistry::Windows WindowRegistry::snapshot() const {
  std::lock_guard lock(lock_);
  return windows_;
}

}  // namespace shell
