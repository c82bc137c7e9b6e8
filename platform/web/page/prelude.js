// Runs inside the program's script before it starts.
// In a browser: the data folder lives in a persisted browser file store (IndexedDB), loaded before
// main() and written back after each save and when the page is hidden; new windows open from a
// user gesture. Under Node (headless runs and tests, started in the folder of this script so the
// data package is found): the host's files are reachable under /host (/tmp/x is /host/tmp/x).

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  // $XDG_DATA_HOME/saltwake is the data folder, as on the desktop.
  ENV.XDG_DATA_HOME = '/persist';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('saltwake-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('saltwake: saved files could not be read: ' + error);
    removeRunDependency('saltwake-files');
  });
});

(function () {
  var writing = false;
  var again = false;
  var waiters = [];
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('saltwake: saved files could not be written: ' + error);
      writing = false;
      if (again) {
        again = false;
        write();
        return;
      }
      var done = waiters;
      waiters = [];
      done.forEach(function (f) { f(); });
    });
  }
  // One write at a time; a request during a write is served by one more write after it.
  Module.saltwakeSyncFiles = function () {
    if (ENVIRONMENT_IS_NODE) return;
    if (writing) again = true;
    else write();
  };
  // Resolves once every requested write is stored (tests reload the page after it).
  Module.saltwakeFilesStored = function () {
    return new Promise(function (resolve) {
      if (!writing) resolve();
      else waiters.push(resolve);
    });
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.saltwakeSyncFiles();
    });
    window.addEventListener('pagehide', function () { Module.saltwakeSyncFiles(); });
  }
})();

// Browsers allow a new window only shortly after a user gesture; an address asked for later waits
// for the next touch end, whose handler opens it.
(function () {
  var waiting = null;
  Module.saltwakeOpened = [];
  function openNow(address) {
    Module.saltwakeOpened.push(address);
    window.open(address, '_blank', 'noopener');
  }
  Module.saltwakeOpen = function (address) {
    var active = navigator.userActivation ? navigator.userActivation.isActive : true;
    if (active) openNow(address);
    else waiting = address;
  };
  Module.saltwakeTouchEnded = function () {
    if (waiting === null) return;
    var address = waiting;
    waiting = null;
    openNow(address);
  };
})();

// The live snapshot of the world, as --state-out writes it.
Module.saltwakeSnapshot = function () {
  if (!Module.saltwakeApp) return null;
  var text = Module._saltwake_snapshot(Module.saltwakeApp);
  var json = UTF8ToString(text);
  Module._free(text);
  return JSON.parse(json);
};

// A copy of a JavaScript string in the program's memory, for calls into it (the caller frees it).
function cString(text) {
  var bytes = new TextEncoder().encode(text);
  var at = Module._malloc(bytes.length + 1);
  HEAPU8.set(bytes, at);
  HEAPU8[at + bytes.length] = 0;
  return at;
}

// Where a named UI object's centre is on the page, in CSS pixels from the page's top-left (for
// tapping it); null when there is no such object.
Module.saltwakeTouchPoint = function (name) {
  if (!Module.saltwakeApp) return null;
  var text = cString(name);
  var out = Module._malloc(8);
  var found = Module._saltwake_screen_center(Module.saltwakeApp, text, out);
  var x = HEAPF32[out >> 2], y = HEAPF32[(out >> 2) + 1];
  Module._free(text);
  Module._free(out);
  if (!found) return null;
  var canvas = Module.canvas, box = canvas.getBoundingClientRect();
  return { x: box.left + x / canvas.width * box.width, y: box.top + (1 - y / canvas.height) * box.height };
};

// A file of the data folder as text, or null (the browser test reads the save after a reload).
Module.saltwakeStoredText = function (name) {
  try {
    var folder = (ENV.XDG_DATA_HOME || '/persist') + '/saltwake/';
    return FS.readFile(folder + name, { encoding: 'utf8' });
  } catch (e) {
    return null;
  }
};

// Calls a registered operation by name, "Name.Operation" with an optional number, as a script's
// "call" line does; true when the call was made.
Module.saltwakeCall = function (target, argument) {
  if (!Module.saltwakeApp) return false;
  var dot = target.lastIndexOf('.');
  var name = cString(target.substring(0, dot)), operation = cString(target.substring(dot + 1));
  var made = Module._saltwake_call(Module.saltwakeApp, name, operation, argument || 0, argument === undefined ? 0 : 1);
  Module._free(name);
  Module._free(operation);
  return made === 1;
};

// The active scene's name, or null before the game runs (cheap enough to ask every frame).
Module.saltwakeActiveScene = function () {
  if (!Module.saltwakeApp) return null;
  return UTF8ToString(Module._saltwake_active_scene(Module.saltwakeApp));
};

// Some phone browsers let audio start only from a touch end or a click, not from a touch start:
// every audio context the program makes is resumed on each of them.
(function () {
  if (typeof window === 'undefined') return;
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var made = [];
  function Tracked(options) {
    var context = new Base(options);
    made.push(context);
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  function resume() {
    made.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  }
  ['touchstart', 'touchend', 'mousedown', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
})();
