// The studio's part of the program's side (--pre-js after program_side.js,
// for the studio's program only): the release files the studio page gives,
// kept where the studio's tools read them and copied for the program between
// its runs (entry_studio.cpp); the players it packs into; and the tools'
// calls (studio_tools.cpp), answered by message.
//
// From the page: {files} (files given, by name, with the names of files found
// under a name in another case, and their number), {players}, {check},
// {pack}, {readmeText} and {readmeBytes}, the last four with a number the
// answer carries back. To the page: {run} (the number of the files a run of
// the program is on), {checked}, {packed}, {readmeTextOf} and
// {readmeBytesOf}.
(program => {
  // The folders, made when first written to: the file system is there once
  // the whole script has run, after this part of it.
  const folder = path => {
    FS.mkdirTree(path);
    return path;
  };
  const STUDIO = "/studio";
  const PLAYERS = "/players";
  const toPage = (message, transfer) => program.toPage(message, transfer);

  let changed = new Set();
  let waiting = null;
  let namesFound = "";
  let generation = 0;  // of the files last given
  program.studio = {
    // The files that changed since the last ask, one a line; null for none.
    changed() {
      if (changed.size === 0)
        return null;
      const names = [...changed].join("\n");
      changed = new Set();
      return names;
    },
    // The files of one folder made those of another, the others removed,
    // for a run of the program: the page hears which files it runs on
    // ({run}, the number the last files given came with).
    copy(from, to) {
      FS.mkdirTree(to);
      const names = folder => FS.readdir(folder).filter(name => name !== "." && name !== "..");
      for (const name of names(to))
        FS.unlink(`${to}/${name}`);
      for (const name of names(folder(from)))
        FS.writeFile(`${to}/${name}`, FS.readFile(`${from}/${name}`));
      changed = new Set();
      toPage({ run: generation });
    },
    // Whether the page has given files yet.
    held: () => generation > 0,
    // Resolves when the page next gives files.
    given() {
      return new Promise(resolve => (waiting = resolve));
    },
  };

  let runtime;
  const ready = new Promise(resolve => (runtime = resolve));
  const initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    initialized();
    runtime();
  };

  // A string the program returned, and a copy of bytes it holds.
  const text = pointer => UTF8ToString(pointer);
  const bytesAt = (pointer, size) => HEAPU8.slice(pointer, pointer + size);
  // Calls fn with room for n ints, freed after.
  function withInts(n, fn) {
    const room = _malloc(4 * n);
    try {
      return fn(room, i => HEAP32[(room >> 2) + i]);
    } finally {
      _free(room);
    }
  }
  function withBytes(bytes, fn) {
    const at = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    try {
      return fn(at, bytes.length);
    } finally {
      _free(at);
    }
  }

  // The studio's messages, once the program's memory and files are there,
  // in the order they came; the others as the program's side takes them.
  const STUDIO_KINDS = ["files", "players", "check", "pack", "readmeText", "readmeBytes"];
  const receive = program.receive;
  program.receive = message => {
    if (STUDIO_KINDS.some(kind => kind in message))
      ready.then(() => take(message));
    else
      receive(message);
  };

  function take(message) {
    if (message.files) {
      for (const { name, bytes } of message.files) {
        if (bytes)
          FS.writeFile(`${folder(STUDIO)}/${name}`, bytes);
        else if (FS.analyzePath(`${STUDIO}/${name}`).exists)
          FS.unlink(`${STUDIO}/${name}`);
        changed.add(name);
      }
      namesFound = message.namesFound || "";
      generation = message.generation;
      if (waiting) {
        waiting();
        waiting = null;
      }
    } else if (message.players) {
      for (const [name, bytes] of Object.entries(message.players))
        FS.writeFile(`${folder(PLAYERS)}/${name}`, bytes);
    } else if (message.check !== undefined) {
      const shownName = new TextEncoder().encode(message.shown || "studio");
      withBytes(new TextEncoder().encode(`${message.shown || "studio"}\0${namesFound}\0`), at => {
        const report = json => text(Module._readme_intro_check(json, at, at + shownName.length + 1));
        toPage({ checked: message.check, text: report(0), json: report(1) });
      });
    } else if (message.pack !== undefined) {
      withInts(2, (room, int) => {
        const at = Module._readme_intro_pack(message.kind === "exe" ? 1 : 0, room, room + 4);
        const size = int(0);
        if (size === 0) {
          toPage({ packed: message.pack, problem: text(int(1)) });
          return;
        }
        const bytes = bytesAt(at, size);
        toPage({ packed: message.pack, bytes }, [bytes.buffer]);
      });
    } else if (message.readmeText !== undefined) {
      withInts(2, (room, int) => withBytes(message.bytes, (at, n) => {
        const utf8 = Module._readme_intro_readme_text(at, n, room, room + 4);
        const readme = new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + int(1)));
        toPage({ readmeTextOf: message.readmeText, text: readme, crlf: int(0) === 1 });
      }));
    } else if (message.readmeBytes !== undefined) {
      withInts(1, (room, int) => withBytes(new TextEncoder().encode(message.text), (at, n) => {
        const bytes = bytesAt(Module._readme_intro_readme_bytes(at, n, message.crlf ? 1 : 0, room), int(0));
        toPage({ readmeBytesOf: message.readmeBytes, bytes }, [bytes.buffer]);
      }));
    }
  }
})(readmeIntroProgram);
