/*
 * FakeWindowControl answers the platform's window, monitor and pointer queries from public data a
 * test fills in: windowData keyed by window number, the monitor list and the cursor position.
 * Every per-window query goes through read, which gives WindowNotFound for a number missing from
 * windowData, whichever windows the platform created. The two toggles change the stored data, so
 * later reads show the change.
 */
#pragma once

// The window-control half of a display-less platform: what each window,
// monitor and the pointer report is plain data that a test sets.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/platform/backend.hpp"

namespace test_support {

class FakeWindowControl : public shell::backend::Platform {
 public:
  using WindowId = shell::backend::WindowId;
  using PhysicalPosition = shell::backend::PhysicalPosition;
  using PhysicalSize = shell::backend::PhysicalSize;
  using Monitor = shell::backend::Monitor;
  using WindowState = shell::backend::WindowState;
  using Theme = shell::Theme;

  struct WindowData {
    double scaleFactor = 1;
    PhysicalPosition innerPosition;
    PhysicalPosition outerPosition;
    PhysicalSize innerSize;
    PhysicalSize outerSize;
    std::set<WindowState> states;  // the states that hold
    std::string title;
    Theme theme = Theme::kLight;
    // What currentMonitor reports; it is unset by default, so the window reports no monitor.
    std::optional<Monitor> monitor;
    PhysicalPosition webviewPosition;
    PhysicalSize webviewSize;
    // Only toggleDevtools changes it, by one per call.
    int devtoolsToggles = 0;
  };

  std::map<WindowId, WindowData> windowData;
  std::vector<Monitor> monitors;  // the first is the primary one
  PhysicalPosition cursor;

  shell::Result<double> scaleFactor(WindowId id) override {
    return read(id, [](WindowData& w) { return w.scaleFactor; });
  }
  shell::Result<PhysicalPosition> innerPosition(WindowId id) override {
    return read(id, [](WindowData& w) { return w.innerPosition; });
  }
  shell::Result<PhysicalPosition> outerPosition(WindowId id) override {
    return read(id, [](WindowData& w) { return w.outerPosition; });
  }
  shell::Result<PhysicalSize> innerSize(WindowId id) override {
    return read(id, [](WindowData& w) { return w.innerSize; });
  }
  shell::Result<PhysicalSize> outerSize(WindowId id) override {
    return read(id, [](WindowData& w) { return w.outerSize; });
  }
  shell::Result<bool> windowState(WindowId id, WindowState state) override {
    return read(id, [state](WindowData& w) { return w.states.contains(state); });
  }
  shell::Result<std::string> windowTitle(WindowId id) override {
    return read(id, [](WindowData& w) { return w.title; });
  }
  shell::Result<Theme> theme(WindowId id) override {
    return read(id, [](WindowData& w) { return w.theme; });
  }
  shell::Status toggleMaximize(WindowId id) override {
    return read(id, [](WindowData& w) {
      // erase returns 0 when the state did not hold, and the state is then added; a maximized
      // window loses the state and any other gains it.
      if (!w.states.erase(WindowState::Maximized)) w.states.insert(WindowState::Maximized);
      return shell::Unit{};
    });
  }
  shell::Result<std::optional<Monitor>> currentMonitor(WindowId id) override {
    return read(id, [](WindowData& w) { return w.monitor; });
  }
  std::optional<Monitor> primaryMonitor() override {
    // The first monitor stands as the primary; with no monitors there is no primary.
    if (monitors.empty()) return std::nullopt;
    return monitors.front();
  }
  std::vector<Monitor> availableMonitors() override { return monitors; }
  // Returns the cursor as set and never an error.
  shell::Result<PhysicalPosition> cursorPosition() override { return cursor; }
  shell::Result<PhysicalPosition> webviewPosition(WindowId id) override {
    return read(id, [](WindowData& w) { return w.webviewPosition; });
  }
  shell::Result<PhysicalSize> webviewSize(WindowId id) override {
    return read(id, [](WindowData& w) { return w.webviewSize; });
  }
  shell::Status toggleDevtools(WindowId id) override {
    return read(id, [](WindowData& w) {
      ++w.devtoolsToggles;
      return shell::Unit{};
    });
  }

 private:
  template <class Read>
  auto read(WindowId id, Read value) -> shell::Result<decltype(value(windowData[id]))> {
    // This uses find, not operator[], so a missing window stays missing instead of getting default
    // data.
    auto found = windowData.find(id);
    if (found == windowData.end()) return shell::Error{"WindowNotFound", "no such window"};
    // The lambda gets the stored data by reference, so a toggle's change stays in windowData.
    return value(found->second);
  }
};

}  // namespace test_support
