// Runs inside the game's module, before main (linked with --pre-js). The save folder on
// IndexedDB, copied back to it whenever the game writes its files; the page's pagehide passed
// on to the game; sound unlocked by the first tap and paused with the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The saved game: /save is IndexedDB's. The game starts once its files are read back.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("br-save");
  FS.syncfs(true, function (err) {
    if (err) console.warn("Saved game: IndexedDB could not be read (" + err + "); the game starts afresh");
    removeRunDependency("br-save");
  });
});

(function () {
  // One copy to IndexedDB at a time; a request during a copy runs once it is over.
  var running = false;
  var again = false;
  Module.brSaves = 0;
  Module.brPersist = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn("Saved game: IndexedDB could not be written (" + err + "); trying again at the next save");
      else Module.brSaves++;
      if (again) {
        again = false;
        Module.brPersist();
      }
    });
  };
  Module.brPersisting = function () {
    return running || again;
  };

  function gameRunning() {
    return typeof Module._br_page_hidden === "function" && runtimeInitialized;
  }
  // A page being left may be frozen without a visibilitychange first: the game pauses (and so
  // saves) here too, and the folder is copied at once.
  window.addEventListener("pagehide", function () {
    if (!gameRunning()) return;
    Module._br_page_hidden(1);
    Module.brPersist();
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted && gameRunning()) Module._br_page_hidden(document.hidden ? 1 : 0);
  });

  // Browsers start sound only after a gesture: every tap, click or key until it runs.
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function unlock() {
    var c = audio();
    if (c && c.state === "suspended" && !document.hidden) c.resume();
  }
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    var c = audio();
    if (!c) return;
    if (document.hidden) c.suspend();
    else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) c.resume();
  });
})();
