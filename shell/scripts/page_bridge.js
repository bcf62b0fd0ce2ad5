// The page world's side of the shell's bridge, run in every frame before the
// page's own scripts: window.__TOLVARK_INTERNALS__. It passes a call's
// command name and JSON text to the host's transport as one string and takes
// the answer back the same way; it holds no secret of the host's.
(function () {
  "use strict";
  if (Object.prototype.hasOwnProperty.call(window, "__TOLVARK_INTERNALS__")) return;

  const callEvent = "tolvark:call";
  const answeringEvent = "tolvark:answering";
  const answerEvent = "tolvark:answer";
  const hostEvent = "tolvark:host-event";
  // The built-ins a call uses, taken before the page's scripts run, so that
  // a page that replaces them later still gets its answers. String and
  // function methods come from literals, not from globals that a page (or a
  // parent of its origin, before this script runs) may have replaced.
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const toText = String;
  const callOn = (() => {}).call;
  const dispatch = callOn.bind(window.dispatchEvent);
  const indexOf = callOn.bind("".indexOf);
  const slice = callOn.bind("".slice);
  const SafeCustomEvent = CustomEvent;
  const SafePromise = Promise;

  // Call id -> {resolve, reject}.
  const pending = { __proto__: null };
  let nextCallId = 1;
  // Event name -> (handler id -> handler).
  const eventHandlers = new Map();
  let nextHandlerId = 1;

  // An answer: "<call id> <1 or 0>", then at once the answer's text, a JSON
  // result or the error text.
  let answering = null;
  window.addEventListener(answeringEvent, (event) => {
    const detail = event.detail;
    if (typeof detail !== "string") return;
    const idEnd = indexOf(detail, " ");
    answering = { __proto__: null, callId: slice(detail, 0, idEnd), ok: slice(detail, idEnd + 1) === "1" };
  });
  window.addEventListener(answerEvent, (event) => {
    const text = event.detail;
    const head = answering;
    answering = null;
    if (typeof text !== "string" || head === null) return;
    const call = pending[head.callId];
    if (call === undefined) return;
    delete pending[head.callId];
    if (!head.ok) {
      call.reject(text);
      return;
    }
    try {
      call.resolve(parse(text));
    } catch (error) {
      call.reject(toText(error));
    }
  });

  // Calls a host command. Resolves with its JSON result; rejects with the
  // host's error text.
  function invoke(command, args = {}) {
    return new SafePromise((resolve, reject) => {
      const name = toText(command);
      const callId = toText(nextCallId++);
      pending[callId] = { __proto__: null, resolve, reject };
      const detail = callId + " " + name.length + " " + name + toText(stringify(args));
      dispatch(window, new SafeCustomEvent(callEvent, { __proto__: null, detail }));
    });
  }

  function addEventHandler(event, handler) {
    if (typeof handler !== "function") throw "an event handler must be a function";
    const id = nextHandlerId++;
    if (!eventHandlers.has(event)) eventHandlers.set(event, new Map());
    eventHandlers.get(event).set(id, handler);
    return id;
  }

  function removeEventHandler(event, id) {
    const handlers = eventHandlers.get(event);
    if (!handlers) return;
    handlers.delete(id);
    if (handlers.size === 0) eventHandlers.delete(event);
  }

  // The host's events come as a DOM event on the window, sent from the host's
  // own script world once it has settled that this page is the application's;
  // its detail is the message {event, payload} as JSON text.
  window.addEventListener(hostEvent, (hostEvent) => {
    if (typeof hostEvent.detail !== "string") return;
    const message = JSON.parse(hostEvent.detail);
    const handlers = eventHandlers.get(message.event);
    if (!handlers) return;
    for (const [id, handler] of Array.from(handlers)) {
      try {
        handler({ event: message.event, id, payload: message.payload });
      } catch (error) {
        console.error(error);
      }
    }
  });

  Object.defineProperty(window, "__TOLVARK_INTERNALS__", {
    value: Object.freeze({ invoke, addEventHandler, removeEventHandler }),
    enumerable: false,
    writable: false,
    configurable: false,
  });
})();
