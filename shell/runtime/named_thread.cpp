// Spawning and joining named threads with a chosen stack size.
#include "shell/runtime/named_thread.hpp"

#include <pthread.h>

#include <cstring>

#include "shell/runtime/fatal.hpp"

namespace shell {

Error systemError(int code) {
  return Error{"SystemError", "code " + std::to_string(code) + ": " + std::strerror(code)};
}

namespace detail {

struct ThreadState {
  pthread_t thread{};
  std::string name;
  std::function<bool()> body;
  bool completed = false;
};

namespace {

// Linux limits a system thread name to 15 bytes; the run time keeps the whole.
constexpr std::size_t kSystemNameLimit = 15;

// The thread holds its own reference to the state, so that a handle dropped
// without a join leaves nothing dangling.
void* threadMain(void* arg) {
  std::shared_ptr<ThreadState> state = std::move(*static_cast<std::shared_ptr<ThreadState>*>(arg));
  delete static_cast<std::shared_ptr<ThreadState>*>(arg);
  pthread_setname_np(pthread_self(), state->name.substr(0, kSystemNameLimit).c_str());
  setCurrentThreadName(state->name);
  bool finished = false;
  bool unwound = !runAsThreadTop([&] { finished = state->body(); });
  state->completed = finished && !unwound;
  return nullptr;
}

}  // namespace

Result<std::shared_ptr<ThreadState>> spawnRaw(ThreadSettings settings, std::function<bool()> body) {
  auto state = std::make_shared<ThreadState>();
  state->name = settings.name.value_or("<unnamed>");
  state->body = std::move(body);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (settings.stackSize) {
    if (int rc = pthread_attr_setstacksize(&attr, *settings.stackSize); rc != 0) {
      pthread_attr_destroy(&attr);
      return systemError(rc);
    }
  }
  auto* threadRef = new std::shared_ptr<ThreadState>(state);
  int rc = pthread_create(&state->thread, &attr, threadMain, threadRef);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete threadRef;
    return systemError(rc);
  }
  return state;
}

void detachRaw(std::shared_ptr<ThreadState> state) { pthread_detach(state->thread); }

bool joinRaw(std::shared_ptr<ThreadState> state) {
  if (int rc = pthread_join(state->thread, nullptr); rc != 0) {
    fail("failed to join thread: " + systemError(rc).debug());
  }
  return state->completed;
}

}  // namespace detail
}  // namespace shell
