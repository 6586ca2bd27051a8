"use strict";
// Edits are never lost: the release the studio was given, and the readme as
// edited, are kept in the browser's storage (IndexedDB) at each change, and
// offered back when the studio is opened again; leaving with an edit not yet
// given away (downloaded) asks first.
(page => {
  const studio = page.studio;
  const offer = document.getElementById("kept");
  const what = document.getElementById("kept-what");
  const KEY = "release";

  const opened = new Promise((resolve, reject) => {
    if (typeof indexedDB === "undefined") {
      reject(new Error("this browser keeps nothing"));
      return;
    }
    const request = indexedDB.open("readme-intro-studio", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("kept");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  opened.catch(() => {});

  function store(mode, act) {
    return opened.then(db => new Promise((resolve, reject) => {
      const transaction = db.transaction("kept", mode);
      const request = act(transaction.objectStore("kept"));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
    }));
  }
  const keep = () => store("readwrite", kept => kept.put({
    files: [...studio.files].map(([name, file]) => ({ name, bytes: file.bytes, foundAs: file.foundAs })),
    folder: studio.folder, edited: studio.edited, downloaded: studio.downloaded, at: Date.now(),
  }, KEY));
  const forget = () => store("readwrite", kept => kept.delete(KEY));

  // A still frame (?frame=) is composed of the first release given, by a
  // program that starts with it; another release starts the page afresh on
  // it, kept.
  const stillFrame = new URLSearchParams(location.search).has("frame");
  let offered = null;
  studio.follow(async changed => {
    if (changed.length === 0)
      return;
    const another = stillFrame && studio.stillComposed;
    offer.classList.remove("offered");
    try {
      await keep();
    } catch (error) {
      studio.say(`The studio cannot keep this release here (${error.message || error}): ` +
        "give it away before you leave.", true);
      return;
    }
    if (another)
      location.reload();
  });
  page.on("state", message => {
    if (stillFrame && message.state === "ended")
      studio.stillComposed = true;
  });

  studio.starts.push(async () => {
    let kept;
    try {
      kept = await store("readonly", keptStore => keptStore.get(KEY));
    } catch (e) {
      return;
    }
    if (!kept || kept.files.length === 0 || studio.files.size > 0)
      return;
    offered = kept;
    if (stillFrame) {
      takeKept();
      return;
    }
    const names = kept.files.map(file => file.foundAs);
    what.textContent = `A release kept from ${new Date(kept.at).toLocaleString()}` +
      `${kept.folder ? ` (${kept.folder})` : ""}: ${names.join(", ")}${kept.edited ? ", its readme edited" : ""}.`;
    offer.classList.add("offered");
  });
  async function takeKept() {
    if (!offered)
      return;
    offer.classList.remove("offered");
    studio.folder = offered.folder || "";
    const changes = {};
    for (const file of offered.files)
      changes[file.name] = { bytes: file.bytes, foundAs: file.foundAs };
    await studio.change(changes);
    studio.edited = offered.edited;
    studio.downloaded = offered.downloaded;
    studio.say(`Opened the release kept from ${new Date(offered.at).toLocaleString()}.`);
  }
  document.getElementById("kept-open").addEventListener("click", takeKept);
  document.getElementById("kept-forget").addEventListener("click", () => {
    offer.classList.remove("offered");
    offered = null;
    forget().catch(() => {});
  });

  window.addEventListener("beforeunload", event => {
    if (studio.edited && !studio.downloaded) {
      event.preventDefault();
      event.returnValue = "";
    }
  });
})(window.readmeIntroPage);
