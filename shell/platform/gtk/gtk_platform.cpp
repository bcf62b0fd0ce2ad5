// The GTK platform: windows with a web view, titles, the loop, posted tasks.
#include "shell/platform/gtk/gtk_platform.hpp"

#include <glib-unix.h>

#include <csignal>
#include <exception>

#include "shell/platform/gtk/gtk_pixbuf.hpp"

namespace shell::backend {

namespace {

// Runs the script in every frame at document start, in the named script
// world or, without a name, in the page's.
void addUserScript(WebKitUserContentManager* content, std::string_view script, const char* world) {
  // Copied so that c_str gives a NUL-terminated string, which a string_view does not promise.
  std::string source(script);
  constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
  constexpr auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  WebKitUserScript* user =
      world != nullptr
          ? webkit_user_script_new_for_world(source.c_str(), frames, time, world, nullptr, nullptr)
          : webkit_user_script_new(source.c_str(), frames, time, nullptr, nullptr);
  // The manager holds the script after it is added, so the reference from creation is dropped.
  webkit_user_content_manager_add_script(content, user);
  webkit_user_script_unref(user);
}

}  // namespace

// init must run on the thread that will call iterate: onLoopThread compares against the id
// recorded here.
Status GtkPlatform::init(Events events) {
  if (!gtk_init_check(nullptr, nullptr)) {
    return Error{"DisplayError", "failed to initialise GTK: cannot open the display"};
  }
  installEventHandler();
  events_ = std::move(events);
  loopThread_ = std::this_thread::get_id();
  // These GLib sources deliver SIGTERM and SIGINT through the main loop, so quitRequested runs as
  // an ordinary callback there.
  g_unix_signal_add(SIGTERM, &GtkPlatform::onQuitSignal, this);
  g_unix_signal_add(SIGINT, &GtkPlatform::onQuitSignal, this);
  return success();
}

Result<WindowId> GtkPlatform::createWindow(const WindowOptions& options) {
  // Ids start at 1 and only grow, so a destroyed window's id is not handed out again.
  WindowId id = nextId_++;
  NativeWindow native;
  native.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(native.window);
  applyWindowConfig(window, *options.config);
  if (options.icon != nullptr) {
    // The pixbuf borrows the icon's constant pixels.
    native.icon = borrowedPixbuf(*options.icon);
    gtk_window_set_icon(window, native.icon);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The shell's world first: its scripts run before the page world's.
  for (std::string_view script : options.shellScripts) addUserScript(content, script, kShellWorld);
  for (std::string_view script : options.initScripts) addUserScript(content, script, nullptr);
  // The page channel is connected on the content manager before the web view is created on it.
  connectPageChannel(content, id);
  native.webview = newWebView(content);
  // The web view keeps its own hold on the manager, so this creation reference can go.
  g_object_unref(content);
  applyWebviewConfig(native.webview, *options.config);
  native.content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // The web view is packed at the end, so a menu bar packed at the start later sits above it.
  gtk_box_pack_end(GTK_BOX(native.content), GTK_WIDGET(native.webview), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(native.window), native.content);

  // Both handlers share one context. It is freed only through the destroy handler's closure.
  auto* signalContext = new SignalContext{this, id};
  g_signal_connect(native.window, "delete-event", G_CALLBACK(&GtkPlatform::onDelete),
                   signalContext);
  g_signal_connect_data(native.window, "destroy", G_CALLBACK(&GtkPlatform::onDestroy),
                        signalContext, &GtkPlatform::freeSignalContext, G_CONNECT_DEFAULT);
  g_signal_connect(native.webview, "load-changed", G_CALLBACK(&GtkPlatform::onLoadChanged), this);

  // The entry is stored only once the widgets and handlers are set up. The map holds a copy whose
  // pointers refer to the same widgets.
  windows_[id] = native;
  // Loading starts even for a window that is not made visible.
  webkit_web_view_load_uri(native.webview, options.url.c_str());
  if (options.config->visible) gtk_widget_show_all(native.window);
  return id;
}

// An unknown id is ignored. The map entry is removed later, in onDestroy.
void GtkPlatform::destroyWindow(WindowId id) {
  if (NativeWindow* native = find(id)) gtk_widget_destroy(native->window);
}

Status GtkPlatform::setTitle(WindowId id, const std::string& title) {
  NativeWindow* native = find(id);
  if (native == nullptr) return Error{"WindowNotFound", "no window with this identifier"};
  gtk_window_set_title(GTK_WINDOW(native->window), title.c_str());
  return success();
}

// Blocks until at least one source is dispatched.
void GtkPlatform::iterate() { g_main_context_iteration(nullptr, TRUE); }

// The task runs once at default priority, above g_idle_add's idle priority. The heap copy is
// deleted by the destroy notify, which also covers a source removed before it runs.
void GtkPlatform::post(std::function<void()> task) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        // Posted tasks guard their own bodies; nothing may unwind into GLib.
        try {
          (*static_cast<std::function<void()>*>(data))();
        } catch (...) {
          std::terminate();
        }
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Before init, loopThread_ holds a default id, which matches no running thread.
bool GtkPlatform::onLoopThread() const { return std::this_thread::get_id() == loopThread_; }

// std::map nodes do not move, so the pointer stays valid until onDestroy erases the entry.
NativeWindow* GtkPlatform::find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

// An empty result covers both an unknown window and a window with no committed page.
std::optional<std::string> GtkPlatform::pageUri(WindowId id) {
  NativeWindow* native = find(id);
  return native == nullptr ? std::nullopt : native->pageUri;
}

void GtkPlatform::applyWindowConfig(GtkWindow* window, const WindowConfig& config) {
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_default_size(window, static_cast<int>(config.width),
                              static_cast<int>(config.height));
  GdkGeometry geometry{};
  int hints = 0;
  // A bound left unset is filled in: 0 for a minimum and G_MAXINT16 for a maximum. For example,
  // maxWidth 800 alone gives a maximum of 800x32767.
  if (config.minWidth || config.minHeight) {
    geometry.min_width = static_cast<int>(config.minWidth.value_or(0));
    geometry.min_height = static_cast<int>(config.minHeight.value_or(0));
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (config.maxWidth || config.maxHeight) {
    geometry.max_width = static_cast<int>(config.maxWidth.value_or(G_MAXINT16));
    geometry.max_height = static_cast<int>(config.maxHeight.value_or(G_MAXINT16));
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints != 0) {
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_focus_on_map(window, config.focus);
  gtk_window_set_accept_focus(window, config.focusable);
  gtk_window_set_keep_above(window, config.alwaysOnTop);
  gtk_window_set_keep_below(window, config.alwaysOnBottom);
  gtk_window_set_skip_taskbar_hint(window, config.skipTaskbar);
  if (config.visibleOnAllWorkspaces) gtk_window_stick(window);
  if (config.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  // The window is moved only when both coordinates are given.
  if (config.x && config.y) {
    gtk_window_move(window, static_cast<int>(*config.x), static_cast<int>(*config.y));
  }
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);
}

void GtkPlatform::applyWebviewConfig(WebKitWebView* webview, const WindowConfig& config) {
  WebKitSettings* settings = webkit_web_view_get_settings(webview);
  if (config.userAgent) webkit_settings_set_user_agent(settings, config.userAgent->c_str());
  // JavaScript is always set, while the user agent and developer extras change only when
  // configured.
  webkit_settings_set_enable_javascript(settings, !config.javascriptDisabled);
  if (config.devtools) webkit_settings_set_enable_developer_extras(settings, *config.devtools);
  if (config.backgroundColor) {
    const Color& c = *config.backgroundColor;
    // Channels from 0 to 255 become fractions from 0 to 1; for example, 128 becomes about 0.502.
    GdkRGBA rgba{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
    webkit_web_view_set_background_color(webview, &rgba);
  }
}

WebKitWebView* GtkPlatform::newWebView(WebKitUserContentManager* content) {
  GtkWidget* webview = webkit_web_view_new_with_user_content_manager(content);
  // The result passes through an empty statement, so the call above is never
  // a tail call that would leave this frame off the allocation stacks.
  asm volatile("" : "+r"(webview));
  return WEBKIT_WEB_VIEW(webview);
}

gboolean GtkPlatform::onQuitSignal(gpointer data) {
  auto* self = static_cast<GtkPlatform*>(data);
  if (self->events_.quitRequested) self->events_.quitRequested();
  // The source stays installed, so every later signal asks to quit again.
  return G_SOURCE_CONTINUE;
}

gboolean GtkPlatform::onDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* context = static_cast<SignalContext*>(data);
  if (context->platform->events_.closeRequested) {
    context->platform->events_.closeRequested(context->id);
  }
  // TRUE stops GTK's default close. The window goes away only if closeRequested leads to
  // destroyWindow.
  return TRUE;
}

void GtkPlatform::onDestroy(GtkWidget*, gpointer data) {
  auto* context = static_cast<SignalContext*>(data);
  GtkPlatform* self = context->platform;
  auto it = self->windows_.find(context->id);
  if (it != self->windows_.end()) {
    // The icon pixbuf belongs to the entry and is released before the entry is erased. After that,
    // find returns null for this id.
    if (it->second.icon != nullptr) g_object_unref(it->second.icon);
    self->windows_.erase(it);
  }
  // The destroyed event fires even when the entry is already gone.
  if (self->events_.destroyed) self->events_.destroyed(context->id);
}

// Only a commit replaces the page: until then the one before it is shown
// and keeps running, whatever address is loading.
void GtkPlatform::onLoadChanged(WebKitWebView* webview, WebKitLoadEvent event, gpointer data) {
  // Every other load event is ignored.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* self = static_cast<GtkPlatform*>(data);
  auto id = self->findByWebview(webview);
  // A web view that belongs to no tracked window is ignored.
  if (!id) return;
  const char* uri = webkit_web_view_get_uri(webview);
  // at() cannot throw here, because findByWebview just found this id.
  self->windows_.at(*id).pageUri = uri != nullptr ? std::optional<std::string>(uri) : std::nullopt;
  if (self->events_.pageCommitted) self->events_.pageCommitted(*id);
}

void GtkPlatform::freeSignalContext(gpointer data, GClosure*) {
  delete static_cast<SignalContext*>(data);
}

std::unique_ptr<Platform> createPlatform() { return std::make_unique<GtkPlatform>(); }

}  // namespace shell::backend
