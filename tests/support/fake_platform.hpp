/*
 * FakePlatform writes what the shell asks of it into a Record that the test owns and reads
 * afterwards. It numbers windows by their place in Record::created, starting at 1. Posts from any
 * thread queue under a lock and run only when iterate is called, followed by the optional
 * onIterate hook. Menu calls check the window number against the created list, while window
 * queries come from the FakeWindowControl base and its own per-window data.
 */
#pragma once

// A platform without a display, for tests of the shell's loop and of code
// that talks to windows. Posted tasks run on the next iteration.

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/platform/backend.hpp"
#include "tests/support/fake_window_control.hpp"

namespace test_support {

class FakePlatform : public FakeWindowControl {
 public:
  struct Record {
    std::vector<shell::backend::WindowOptions> created;
    std::vector<std::string> titles;
    std::vector<shell::backend::SchemeRegistration> schemes;
    std::vector<std::pair<shell::backend::WindowId, std::string>> scripts;
    // The address of the page each window shows.
    std::map<shell::backend::WindowId, std::string> pages;
    // The menu bar each window shows, and the menus popped up, in order.
    // A bar is built anew `windowMenuBuilds` times; looks changed in place
    // `entryUpdates` times.
    std::map<shell::backend::WindowId, shell::backend::MenuView> windowMenus;
    int windowMenuBuilds = 0;
    int entryUpdates = 0;
    std::vector<std::pair<shell::backend::WindowId, shell::backend::MenuView>> popups;
    int iterations = 0;
  };

  // Only a reference is kept, so the record must outlive the platform.
  explicit FakePlatform(Record& record) : record_(record) {}

  bool failTitles = false;
  bool failCreate = false;
  // Called at each iteration after the posted tasks, with the iteration count.
  std::function<void(FakePlatform&, int)> onIterate;

  shell::Status init(shell::backend::Events events) override {
    events_ = std::move(events);
    return shell::success();
  }
  shell::Result<shell::backend::WindowId> createWindow(
      const shell::backend::WindowOptions& options) override {
    // A refused window is not recorded, so it takes no number.
    if (failCreate) return shell::Error{"CreateError", "no window for you"};
    record_.created.push_back(options);
    return static_cast<shell::backend::WindowId>(record_.created.size());
  }
  // Records nothing; it only forwards to the destroyed handler that init stored.
  void destroyWindow(shell::backend::WindowId id) override { events_.destroyed(id); }
  shell::Status setTitle(shell::backend::WindowId, const std::string& title) override {
    // The title is recorded even when failTitles makes the call fail.
    record_.titles.push_back(title);
    if (failTitles) return shell::Error{"TitleError", "the native call failed"};
    return shell::success();
  }
  void iterate() override {
    ++record_.iterations;
    std::deque<std::function<void()>> now;
    {
      std::lock_guard hold(tasksLock_);
      // The tasks are swapped out under the lock and run after it is released, so a task may post
      // again; such a task waits for the next iteration.
      now.swap(tasks_);
    }
    for (auto& task : now) task();
    // The count includes this iteration, so the first call passes 1.
    if (onIterate) onIterate(*this, record_.iterations);
  }
  void post(std::function<void()> task) override {
    std::lock_guard hold(tasksLock_);
    tasks_.push_back(std::move(task));
  }
  // The thread that made the platform runs its loop.
  bool onLoopThread() const override { return std::this_thread::get_id() == loopThread_; }
  void registerScheme(shell::backend::SchemeRegistration registration) override {
    record_.schemes.push_back(std::move(registration));
  }
  void evaluateScript(shell::backend::WindowId id, const std::string& script) override {
    record_.scripts.emplace_back(id, script);
  }
  std::optional<std::string> pageUri(shell::backend::WindowId id) override {
    auto it = record_.pages.find(id);
    // A window the test gave no page reports none.
    if (it == record_.pages.end()) return std::nullopt;
    return it->second;
  }

  shell::Status setWindowMenu(shell::backend::WindowId id,
                              const shell::backend::MenuView& menu) override {
    if (!knows(id)) return shell::Error{"WindowNotFound", "no such window"};
    // A new bar replaces the old one and counts as a build.
    record_.windowMenus[id] = menu;
    ++record_.windowMenuBuilds;
    return shell::success();
  }
  shell::Status updateMenuEntry(shell::backend::WindowId id,
                                const shell::backend::MenuEntry& entry) override {
    if (!knows(id)) return shell::Error{"WindowNotFound", "no such window"};
    ++record_.entryUpdates;
    auto bar = record_.windowMenus.find(id);
    // The update is counted even when the window has no bar yet; then nothing is restyled.
    if (bar != record_.windowMenus.end()) restyle(bar->second.entries, entry);
    return shell::success();
  }
  shell::Status popupMenu(shell::backend::WindowId id,
                          const shell::backend::MenuView& menu) override {
    if (!knows(id)) return shell::Error{"WindowNotFound", "no such window"};
    record_.popups.emplace_back(id, menu);
    return shell::success();
  }

  shell::backend::Events& events() { return events_; }

 private:
  // Known means numbered by createWindow or by an entry a test added to created; a destroyed
  // window stays known.
  bool knows(shell::backend::WindowId id) const { return id >= 1 && id <= record_.created.size(); }

  static void restyle(std::vector<shell::backend::MenuEntry>& shown,
                      const shell::backend::MenuEntry& look) {
    for (auto& entry : shown) {
      // Every entry with the same source, at any depth, gets the new look, and the children of a
      // matched entry are searched too.
      if (entry.source == look.source) {
        entry.text = look.text;
        entry.enabled = look.enabled;
        entry.checked = look.checked;
        entry.accelerator = look.accelerator;
        entry.icon = look.icon;
      }
      restyle(entry.children, look);
    }
  }

  Record& record_;
  shell::backend::Events events_;
  std::mutex tasksLock_;  // posts come from any thread
  std::deque<std::function<void()>> tasks_;
  // This is fixed at construction, so the constructing thread counts as the loop thread.
  std::thread::id loopThread_ = std::this_thread::get_id();
};

}  // namespace test_support
