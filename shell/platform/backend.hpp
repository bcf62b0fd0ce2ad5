// The platform seam: what the shell needs of a windowing platform.
#pragma once

// What the shell needs of a platform: windows with a web view, titles, one
// loop iteration at a time, script evaluation, and serving requests on the
// shell's own URI schemes. Implemented once per platform; no toolkit type
// appears here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/config/window_config.hpp"
#include "shell/formats/image.hpp"
#include "shell/platform/backend_menu.hpp"
#include "shell/platform/backend_window.hpp"
#include "shell/runtime/result.hpp"

namespace shell::backend {

struct WindowOptions {
  // The window's configuration; it outlives the window.
  const WindowConfig* config = nullptr;
  // The resolved address of its page.
  std::string url;
  const Image* icon = nullptr;
  // Run in every frame at document start, before the page's own scripts.
  std::vector<std::string_view> initScripts;
  // Run in every frame at document start, before those, in the shell's own
  // script world (see evaluateScript). There `window.webkit.messageHandlers
  // .tolvarkPage.postMessage("open")` gives a promise of the document's page
  // id, `postMessage("close <id>")` says that the document has ended, and
  // `postMessage("take <id> <ticket>")` gives a promise of an answer's text.
  std::vector<std::string_view> shellScripts;
};

// Events the platform reports to the shell, on the loop thread.
struct Events {
  // The user (or window manager) asked to close the window.
  std::function<void(WindowId)> closeRequested;
  // The window's web view committed a new page in its main frame: what the
  // page before it held is to be let go.
  std::function<void(WindowId)> pageCommitted;
  // A document of the window's web view, in any frame, asks for its page id;
  // nothing when the window has none to give.
  std::function<std::optional<PageId>(WindowId)> pageOpened;
  // A document of the window's web view has ended.
  std::function<void(WindowId, PageId)> pageClosed;
  // A page of the window takes the answer kept for it under `ticket`;
  // nothing when there is none.
  std::function<std::optional<std::string>(WindowId, PageId, std::string_view ticket)> takeAnswer;
  // The native window is gone.
  std::function<void(WindowId)> destroyed;
  // The system asked the application to quit.
  std::function<void()> quitRequested;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A request a page made on one of the shell's own URI schemes: what the
// engine gives with it, read at once, and its body, read only on demand.
struct SchemeRequest {
  std::string method;
  std::string uri;
  Headers headers;
  // The window of the calling web view; nothing when the platform knows none.
  std::optional<WindowId> window;
  // Reads the body: at most `limit` bytes plus one, so that an oversize body
  // shows as such without being read whole. Valid while the handler runs.
  // The engine may fail on a body of another form than a plain string (a
  // Blob), so the handler calls it only for a body it knows, from the headers,
  // to be one.
  std::function<std::string(std::size_t limit)> readBody;
};

struct SchemeResponse {
  int status = 200;
  std::string contentType;
  Headers headers;
  // Handed to the engine as it is, without a copy.
  std::string body;
};

// The answer to one request, given once on the loop thread: while its
// handler runs or later, when the handler keeps it. One destroyed without an
// answer answers with an error; one given after the page is gone is dropped.
class SchemeReply {
 public:
  virtual ~SchemeReply() = default;
  virtual void finish(SchemeResponse response) = 0;
};

// Serves one request, on the loop thread: answers it through `reply`, at once
// or later. Must not throw.
using SchemeHandler = std::function<void(const SchemeRequest&, std::unique_ptr<SchemeReply> reply)>;

struct SchemeRegistration {
  std::string scheme;
  SchemeHandler handler;
};

class Platform : public WindowControl, public MenuControl {
 public:
  virtual ~Platform() = default;

  // Connects to the display. Failing here fails the run before its loop.
  virtual Status init(Events events) = 0;
  virtual Result<WindowId> createWindow(const WindowOptions& options) = 0;
  virtual void destroyWindow(WindowId window) = 0;
  virtual Status setTitle(WindowId window, const std::string& title) = 0;
  // Blocks until at least one event source has been dispatched.
  virtual void iterate() = 0;
  // Runs `task` on the loop thread; callable from any thread.
  virtual void post(std::function<void()> task) = 0;
  virtual bool onLoopThread() const = 0;

  // Serves a URI scheme of the shell's own to every web view, CORS-enabled.
  // Called after init and before the first window is created.
  virtual void registerScheme(SchemeRegistration registration) = 0;
  // Runs a script in the main frame of a window's web view, in a script world
  // of the shell's own: the page's scripts cannot reach its globals, nor
  // change its built-ins. The result is dropped. Nothing happens for an
  // unknown window.
  virtual void evaluateScript(WindowId window, const std::string& script) = 0;
  // The address of the page that the window's web view shows: the last one
  // committed in its main frame (not one still loading). Nothing before the
  // first commit, or for an unknown window.
  virtual std::optional<std::string> pageUri(WindowId window) = 0;
};

// The platform of the backend linked into the executable; each backend
// defines it once.
std::unique_ptr<Platform> createPlatform();

}  // namespace shell::backend
