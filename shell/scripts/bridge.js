// The shell's internal bridge, run in every frame before the page's own
// scripts. It sends command calls to the host and takes the host's events.
// The host decides what a call may do; all this script guards is its mark,
// the host's sign that a call's body is a plain string.
(function () {
  "use strict";
  if (Object.prototype.hasOwnProperty.call(window, "__TOLVARK_INTERNALS__")) return;

  // The host writes its call address here.
  const callAddress = "@TOLVARK_CALL_ADDRESS@";
  // The host reads the body only of a call that bears this process's mark,
  // which the host writes here. It stays in this closure: no function that a
  // page can reach holds it in its text, and no object that holds it has a
  // prototype through which a page's getter could see it.
  const markHeader = "Tolvark-Bridge-Mark";
  const mark = "@TOLVARK_BRIDGE_MARK@";
  // Every built-in that a call uses, taken before the page's scripts run, so
  // that they cannot replace one: a call always sends a plain string.
  const send = window.fetch.bind(window);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const toText = String;
  const encodeName = encodeURIComponent;
  const callOn = Function.prototype.call;
  const responseText = callOn.bind(Response.prototype.text);
  const responseOk = callOn.bind(Object.getOwnPropertyDescriptor(Response.prototype, "ok").get);
  // Event name -> (handler id -> handler).
  const eventHandlers = new Map();
  let nextHandlerId = 1;

  // Calls a host command. Resolves with its JSON result; rejects with the
  // host's error text.
  async function invoke(command, args = {}) {
    let response;
    let text;
    try {
      const address = callAddress + encodeName(toText(command));
      response = await send(address, {
        __proto__: null,
        method: "POST",
        headers: { __proto__: null, [markHeader]: mark },
        body: toText(stringify(args)),
        cache: "no-store",
      });
      text = await responseText(response);
    } catch (error) {
      throw toText(error);
    }
    if (!responseOk(response)) throw text;
    return parse(text);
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
