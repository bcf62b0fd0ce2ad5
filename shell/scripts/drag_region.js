// Elements marked data-tolvark-drag-region act as the window's title bar:
// a primary press asks to move the window, a double click toggles its
// maximised state. Presses on interactive children keep their own meaning.
(function () {
  "use strict";
  const REGION = "[data-tolvark-drag-region]";
  const INTERACTIVE = [
    "a[href]", "button", "input", "select", "textarea", "label", "summary",
    "[contenteditable]:not([contenteditable='false'])",
  ].join(", ");

  function regionOf(target) {
    if (!(target instanceof Element)) return null;
    const region = target.closest(REGION);
    if (region === null) return null;
    const control = target.closest(INTERACTIVE);
    if (control !== null && control !== region && region.contains(control)) return null;
    return region;
  }

  window.addEventListener("mousedown", (event) => {
    const internals = window.__TOLVARK_INTERNALS__;
    if (event.button !== 0 || internals === undefined || regionOf(event.target) === null) return;
    const invoke = internals.invoke;
    // The second press of a double click toggles; a first press drags. A
    // refusal is left unhandled, so that it shows in the page's console.
    if (event.detail === 2) {
      invoke("plugin:window|internal_toggle_maximize", {});
    } else if (event.detail === 1) {
      invoke("plugin:window|start_dragging", {});
    }
  });
})();
