"use strict";
// Files into the studio: picked (files, or a folder), or dropped anywhere on
// the page (files, or a folder holding them). Of a folder only the files
// directly in it are looked at, and of those only the release's names, taken
// as a viewer's Windows takes a name, whatever its case (Artwork.PNG for
// artwork.png); the rest are passed over unread, however many. A file is
// read whole, up to MOST_BYTES; one that cannot be read, or is larger, is
// said and left as it was.
(page => {
  const studio = page.studio;
  const MOST_BYTES = 64 * 1024 * 1024;
  studio.reading = Promise.resolve();

  const inWords = names => names.length < 2 ? names.join("")
    : `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`;
  const megabytes = size => `${(size / (1024 * 1024)).toFixed(1)} MB`;

  // Of files (File objects or {name, bytes}), those the release names, by
  // its names; where two names differ only in case, the release's own wins.
  async function sort(files) {
    const names = await studio.names();
    const byLowerCase = new Map(names.map(name => [name.toLowerCase(), name]));
    const found = {};
    for (const file of files) {
      const name = byLowerCase.get(String(file.name).toLowerCase());
      if (name && !(found[name] && found[name].name === name))
        found[name] = file;
    }
    return found;
  }

  // A File's bytes (a Blob has a bytes() of its own in newer engines), or
  // those given with its name.
  async function read(file) {
    if (!(file instanceof Blob))
      return new Uint8Array(file.bytes);
    if (file.size > MOST_BYTES)
      throw new Error(`${file.name} is ${megabytes(file.size)}, more than the studio reads (64 MB)`);
    try {
      return new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      throw new Error(`${file.name} cannot be read (${e.message || e.name})`);
    }
  }

  // Opens files, of the folder named folder when one was given.
  studio.open = (files, folder = "") => {
    const reading = (async () => {
      files = [...files];
      const found = await sort(files);
      const names = await studio.names();
      if (Object.keys(found).length === 0) {
        studio.say(`None of ${inWords(names)} is among ${files.length === 1 ? "the file" : `the ${files.length} files`} ` +
          "given: nothing was opened.", true);
        return;
      }
      studio.say(`Reading ${inWords(Object.values(found).map(file => file.name))}…`);
      const changes = {};
      const problems = [];
      for (const [name, file] of Object.entries(found)) {
        try {
          changes[name] = { bytes: await read(file), foundAs: file.name };
        } catch (e) {
          problems.push(e.message);
        }
      }
      if (folder)
        studio.folder = folder;
      if (studio.readmeName in changes)
        studio.edited = false;
      if (Object.keys(changes).length > 0)
        await studio.change(changes);
      const opened = Object.values(changes).map(file => file.foundAs);
      studio.say((opened.length ? `Opened ${inWords(opened)}${folder ? ` from ${folder}` : ""}.` : "") +
        (problems.length ? ` ${problems.join("; ")}: ${problems.length === 1 ? "it was" : "they were"} left out.` : ""),
        problems.length > 0);
    })();
    studio.reading = reading.catch(() => {});
    return reading;
  };

  // The files of a folder's entry that the release may name (by name alone,
  // so that nothing else is read), and of the file entries given.
  const fileOf = entry => new Promise((resolve, reject) => entry.file(resolve, reject));
  async function filesOf(entries) {
    const names = new Set((await studio.names()).map(name => name.toLowerCase()));
    const files = [];
    let folder = "";
    for (const entry of entries) {
      if (entry.isFile) {
        files.push(await fileOf(entry));
      } else if (entry.isDirectory) {
        folder = folder || entry.name;
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
          if (batch.length === 0)
            break;
          for (const inside of batch)
            if (inside.isFile && names.has(inside.name.toLowerCase()))
              files.push(await fileOf(inside));
        }
      }
    }
    return { files, folder };
  }
  studio.filesOf = filesOf;

  // What was dropped: its entries must be taken before the event ends.
  window.addEventListener("dragover", event => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  window.addEventListener("dragleave", event => {
    if (!event.relatedTarget)
      document.body.classList.remove("dragging");
  });
  // A file dropped is taken as the drop gives it; a folder through its entry.
  window.addEventListener("drop", event => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    const files = [];
    const folders = [];
    for (const item of event.dataTransfer.items) {
      if (item.kind !== "file")
        continue;
      const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
      if (entry && entry.isDirectory)
        folders.push(entry);
      else if (item.getAsFile())
        files.push(item.getAsFile());
    }
    if (folders.length === 0) {
      studio.open(files);
      return;
    }
    filesOf(folders).then(found => studio.open([...files, ...found.files], found.folder),
      error => studio.say(`What was dropped cannot be read (${error.message || error.name}).`, true));
  });

  document.getElementById("pick-files").addEventListener("change", event => {
    studio.open(event.target.files);
    event.target.value = "";
  });
  // Files of a folder picked come with their paths in it: only those
  // directly in it are looked at.
  document.getElementById("pick-folder").addEventListener("change", event => {
    const all = [...event.target.files];
    const top = all.filter(file => file.webkitRelativePath.split("/").length === 2);
    const folder = all.length ? all[0].webkitRelativePath.split("/")[0] : "";
    studio.open(top, folder);
    event.target.value = "";
  });
})(window.readmeIntroPage);
