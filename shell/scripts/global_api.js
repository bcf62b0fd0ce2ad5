(function () {
  "use strict";
  Object.defineProperty(window, "__TOLVARK__", { value: Object.freeze({}), enumerable: true });
})();
