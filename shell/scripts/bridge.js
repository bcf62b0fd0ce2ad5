// The shell's internal bridge, run in every frame before the page's own
// scripts. It sends command calls to the host and takes the host's events.
// The host decides what a call may do; nothing here is a safeguard.
(function () {
  "use strict";
  if (Object.prototype.hasOwnProperty.call(window, "__TOLVARK_INTERNALS__")) return;

  const callAddress = "tolvark-ipc://localhost/";
  // Taken before the page's scripts run, so that they cannot wrap it.
  const send = window.fetch.bind(window);
  // Event name -> (handler id -> handler).
  const eventHandlers = new Map();
  let nextHandlerId = 1;

  // Calls a host command. Resolves with its JSON result; rejects with the
  // host's error text.
  async function invoke(command, args = {}) {
    let response;
    let text;
    try {
      response = await send(callAddress + encodeURIComponent(String(command)), {
        method: "POST",
        body: JSON.stringify(args),
        cache: "no-store",
      });
      text = await response.text();
    } catch (error) {
      throw String(error);
    }
    if (!response.ok) throw text;
    return JSON.parse(text);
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

  // The host's events come as a DOM event on the window, sent from a script
  // world of the host's own once it has settled that this page is the
  // application's; its detail is the message {event, payload} as JSON text.
  window.addEventListener("tolvark:host-event", (hostEvent) => {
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
