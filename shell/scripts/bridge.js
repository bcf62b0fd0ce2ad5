// The shell's call transport, run in every frame at document start in the
// host's own script world, which page scripts can neither reach nor alter.
// It takes calls from the page world's bridge as strings, sends them to the
// host with this process's mark and the page's identity, and hands back the
// answers as strings. It also delivers the host's events to the frames of
// the window whose pages listen for them.
(function () {
  "use strict";
  // The host writes its call address and this process's mark here. The host
  // reads the body only of a call that bears the mark: the sign that the body
  // is a plain string.
  const callAddress = "@TOLVARK_CALL_ADDRESS@";
  const markHeader = "Tolvark-Bridge-Mark";
  const mark = "@TOLVARK_BRIDGE_MARK@";
  const pageHeader = "Tolvark-Page";
  // A big answer is kept by the host; its response carries only the ticket
  // by which this page takes the text through the page channel.
  const ticketHeader = "Tolvark-Answer-Ticket";
  // Where each frame's page identity is kept, for delivery from the top frame.
  const pageIdKey = "tolvarkPageId";
  // DOM events shared with the page world: only strings cross.
  const callEvent = "tolvark:call";
  const answeringEvent = "tolvark:answering";
  const answerEvent = "tolvark:answer";
  const hostEvent = "tolvark:host-event";

  // The host numbers each document; what the document holds ends with it.
  // A document shown again from the back-forward cache is a new page.
  const pageChannel = window.webkit.messageHandlers.tolvarkPage;
  let shown = true;
  function openPage() {
    const opening = pageChannel.postMessage("open").then((id) => {
      if (shown) {
        window[pageIdKey] = id;
      } else {
        pageChannel.postMessage("close " + id);
      }
      return id;
    });
    opening.catch(() => {});
    return opening;
  }
  let page = openPage();
  window.addEventListener("pagehide", () => {
    shown = false;
    if (window[pageIdKey] === undefined) return;
    pageChannel.postMessage("close " + window[pageIdKey]);
    delete window[pageIdKey];
  });
  window.addEventListener("pageshow", (event) => {
    if (!event.persisted) return;
    shown = true;
    page = openPage();
  });

  // An answer is two events, dispatched one after the other: which call it
  // answers and whether it succeeded, then its text as it came, uncopied.
  function answer(callId, ok, text) {
    window.dispatchEvent(new CustomEvent(answeringEvent, { detail: callId + " " + (ok ? "1" : "0") }));
    window.dispatchEvent(new CustomEvent(answerEvent, { detail: text }));
  }

  async function send(callId, command, args) {
    let ok = false;
    let text;
    try {
      const id = await page;
      const response = await fetch(callAddress + encodeURIComponent(command), {
        method: "POST",
        headers: { [markHeader]: mark, [pageHeader]: String(id) },
        body: args,
        cache: "no-store",
      });
      const ticket = response.headers.get(ticketHeader);
      text = ticket === null
        ? await response.text()
        : await pageChannel.postMessage("take " + id + " " + ticket);
      ok = response.ok;
    } catch (error) {
      text = String(error);
    }
    answer(callId, ok, text);
  }

  // A call: "<call id> <length of the command name> <command name><arguments
  // as JSON text>". Anything else is not a call of the page world's bridge.
  window.addEventListener(callEvent, (event) => {
    const detail = event.detail;
    if (typeof detail !== "string") return;
    const idEnd = detail.indexOf(" ");
    const lengthEnd = detail.indexOf(" ", idEnd + 1);
    if (idEnd <= 0 || lengthEnd < 0) return;
    const callId = detail.slice(0, idEnd);
    const nameLength = Number(detail.slice(idEnd + 1, lengthEnd));
    const nameStart = lengthEnd + 1;
    if (!Number.isSafeInteger(nameLength) || nameLength < 0) return;
    if (nameStart + nameLength > detail.length) return;
    send(callId, detail.slice(nameStart, nameStart + nameLength), detail.slice(nameStart + nameLength));
  });

  // Called by the host in the top frame: hands the message text to every
  // frame of this window whose page is one of `pages`. Frames of another
  // origin cannot be read, and are passed over.
  window.tolvarkDeliver = function (pages, text) {
    const wanted = new Set(pages);
    (function visit(frame) {
      let id;
      try {
        id = frame[pageIdKey];
      } catch (error) {
        id = undefined;
      }
      if (wanted.has(id)) frame.dispatchEvent(new frame.CustomEvent(hostEvent, { detail: text }));
      for (let i = 0; i < frame.frames.length; i++) visit(frame.frames[i]);
    })(window);
  };
})();
