// The GTK backend's platform class, shared by the files of its folder.
#pragma once

// The GTK 3 + WebKitGTK platform. Internal to the backend: its parts are
// implemented across the files of this folder.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/platform/backend.hpp"

namespace shell::backend {

// The script world of the shell's own scripts and evaluations, apart from
// the page's.
inline constexpr const char* kShellWorld = "tolvark-shell";

struct NativeWindow {
  GtkWidget* window = nullptr;
  WebKitWebView* webview = nullptr;
  GdkPixbuf* icon = nullptr;
  GtkWidget* content = nullptr;  // a vertical box: the menu bar, if any, above the web view
  GtkWidget* menuBar = nullptr;
  GtkAccelGroup* menuAccels = nullptr;  // the bar's accelerators; owned by the window
  std::optional<std::string> pageUri;   // the page last committed in the main frame
};

// Maximises the window, or restores it when it is maximised.
inline void toggleMaximized(GtkWindow* window) {
  if (gtk_window_is_maximized(window)) {
    gtk_window_unmaximize(window);
  } else {
    gtk_window_maximize(window);
  }
}

class GtkPlatform final : public Platform {
 public:
  Status init(Events events) override;
  Result<WindowId> createWindow(const WindowOptions& options) override;
  void destroyWindow(WindowId window) override;
  Status setTitle(WindowId window, const std::string& title) override;
  void iterate() override;
  void post(std::function<void()> task) override;
  bool onLoopThread() const override;
  void registerScheme(SchemeRegistration registration) override;
  void evaluateScript(WindowId window, const std::string& script) override;
  std::optional<std::string> pageUri(WindowId window) override;

  // Window control (gtk_window_control.cpp, gtk_monitors.cpp).
  Result<double> scaleFactor(WindowId window) override;
  Result<PhysicalPosition> innerPosition(WindowId window) override;
  Result<PhysicalPosition> outerPosition(WindowId window) override;
  Result<PhysicalSize> innerSize(WindowId window) override;
  Result<PhysicalSize> outerSize(WindowId window) override;
  Result<bool> windowState(WindowId window, WindowState state) override;
  Result<std::string> windowTitle(WindowId window) override;
  Result<Theme> theme(WindowId window) override;
  Status toggleMaximize(WindowId window) override;
  Result<std::optional<Monitor>> currentMonitor(WindowId window) override;
  std::optional<Monitor> primaryMonitor() override;
  std::vector<Monitor> availableMonitors() override;
  Result<PhysicalPosition> cursorPosition() override;
  Result<PhysicalPosition> webviewPosition(WindowId window) override;
  Result<PhysicalSize> webviewSize(WindowId window) override;
  Status toggleDevtools(WindowId window) override;
  // Menus (gtk_menu.cpp).
  Status setWindowMenu(WindowId window, const MenuView& menu) override;
  Status popupMenu(WindowId window, const MenuView& menu) override;
  Status updateMenuEntry(WindowId window, const MenuEntry& entry) override;
  void runStandardAction(WindowId window, StandardAction action);

  // The native window of an identifier, or null.
  NativeWindow* find(WindowId id);
  // The same, or a WindowNotFound error.
  Result<NativeWindow*> findExisting(WindowId id);
  // The window that holds a web view.
  std::optional<WindowId> findByWebview(const WebKitWebView* webview) const;
  // A pop-up menu is shown until it closes (gtk_menu.cpp).
  void popupShown(GtkWidget* popup);
  void popupClosed(GtkWidget* popup);

 private:
  struct SignalContext {
    GtkPlatform* platform;
    WindowId id;
  };

  static void applyWindowConfig(GtkWindow* window, const WindowConfig& config);
  static void applyWebviewConfig(WebKitWebView* webview, const WindowConfig& config);
  // A web view on the content manager, and nothing else: a frame of its own
  // in every build, which tests/lsan.supp names for the engine's per-page leak.
  [[gnu::noinline]] static WebKitWebView* newWebView(WebKitUserContentManager* content);
  static gboolean onQuitSignal(gpointer data);
  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data);
  static void onDestroy(GtkWidget*, gpointer data);
  static void onLoadChanged(WebKitWebView* webview, WebKitLoadEvent event, gpointer data);
  static void freeSignalContext(gpointer data, GClosure*);
  static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer data);
  // The shell world's messages on the pages of a window (gtk_page_channel.cpp).
  void connectPageChannel(WebKitUserContentManager* content, WindowId id);
  static gboolean onPageMessage(WebKitUserContentManager*, JSCValue* message,
                                WebKitScriptMessageReply* reply, gpointer data);
  // The GDK event handler (gtk_events.cpp).
  void installEventHandler();
  static void onGdkEvent(GdkEvent* event, gpointer data);
  bool isToplevel(GdkWindow* surface) const;
  void closePopups();

  struct SchemeEntry {
    GtkPlatform* platform;
    SchemeRegistration registration;
  };

  Events events_;
  std::thread::id loopThread_;
  std::map<WindowId, NativeWindow> windows_;
  WindowId nextId_ = 1;
  // Stable addresses: the engine holds pointers to the entries.
  std::list<SchemeEntry> schemes_;
  // The pop-up menus that are shown.
  std::vector<GtkWidget*> popups_;
};

}  // namespace shell::backend
