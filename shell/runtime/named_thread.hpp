// Named threads with a stack size; a handle that joins or detaches.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/runtime/result.hpp"

namespace shell {

// What a thread is created with; both fields unset means the system defaults.
struct ThreadSettings {
  std::optional<std::string> name;
  std::optional<std::size_t> stackSize;

  ThreadSettings& setName(std::string value) {
    name = std::move(value);
    return *this;
  }
  ThreadSettings& setStackSize(std::size_t bytes) {
    stackSize = bytes;
    return *this;
  }
};

// The system's error when a thread cannot be created or joined.
Error systemError(int code);

namespace detail {
struct ThreadState;
Result<std::shared_ptr<ThreadState>> spawnRaw(ThreadSettings settings, std::function<bool()> body);
// Waits for the thread; gives whether its body completed.
bool joinRaw(std::shared_ptr<ThreadState> state);
// Lets the thread run on by itself.
void detachRaw(std::shared_ptr<ThreadState> state);
}  // namespace detail

// A running thread whose job gives a T. Joining gives the T, or nothing when
// the job ended in a fatal error (already reported under the thread's name).
template <class T>
class JoinHandle {
 public:
  JoinHandle(JoinHandle&&) noexcept = default;
  JoinHandle& operator=(JoinHandle&&) = delete;
  // A handle dropped without a join detaches its thread.
  ~JoinHandle() {
    if (state_) detail::detachRaw(std::move(state_));
  }

  std::optional<T> join() && {
    bool completed = detail::joinRaw(std::move(state_));
    if (!completed) return std::nullopt;
    return std::move(*result_);
  }

 private:
  JoinHandle() = default;
  template <class U, class Job>
  friend Result<JoinHandle<U>> spawnThread(ThreadSettings, Job);
  std::shared_ptr<detail::ThreadState> state_;
  std::shared_ptr<std::optional<T>> result_;
};

// Creates a thread with the given name and stack size that runs `job`.
template <class T, class Job>
Result<JoinHandle<T>> spawnThread(ThreadSettings settings, Job job) {
  auto slot = std::make_shared<std::optional<T>>();
  auto body = [slot, job = std::move(job)]() mutable -> bool {
    *slot = job();
    return true;
  };
  auto state = detail::spawnRaw(std::move(settings), std::move(body));
  if (!state.ok()) return state.error();
  JoinHandle<T> handle;
  handle.state_ = std::move(state).value();
  handle.result_ = std::move(slot);
  return handle;
}

}  // namespace shell
