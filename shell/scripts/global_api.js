// The page's global API object, window.__TOLVARK__: the host's commands and
// events, on top of the shell's internal bridge.
(function () {
  "use strict";
  const internals = window.__TOLVARK_INTERNALS__;
  if (!internals || Object.prototype.hasOwnProperty.call(window, "__TOLVARK__")) return;
  const invoke = internals.invoke;

  // Resolves with a function that stops the handler.
  async function listen(event, handler) {
    const id = internals.addEventHandler(event, handler);
    try {
      await invoke("plugin:event|listen", { event, handler: id });
    } catch (error) {
      internals.removeEventHandler(event, id);
      throw error;
    }
    return function unlisten() {
      internals.removeEventHandler(event, id);
      return invoke("plugin:event|unlisten", { event, eventId: id });
    };
  }

  // Delivers to the listeners of every window.
  function emit(event, payload) {
    return invoke("plugin:event|emit", { event, payload });
  }

  // Delivers to the listeners of the window or web view labelled `target`.
  function emitTo(target, event, payload) {
    return invoke("plugin:event|emit_to", { target, event, payload });
  }

  Object.defineProperty(window, "__TOLVARK__", {
    value: Object.freeze({
      core: Object.freeze({ invoke }),
      event: Object.freeze({ listen, emit, emitTo }),
    }),
    enumerable: true,
  });
})();
