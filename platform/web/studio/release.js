"use strict";
// The release the studio holds: its files as given, by the release's names
// (the program says them: page.facts.files), each with the name it was found
// under; what the other scripts of the studio read and change it through;
// and window.readmeIntroStudio, which scripts drive the studio by, as pages
// drive the player by window.readmeIntro.
//
// Each change goes to the program ({files}), which runs again on the new
// files (platform/web/entry_studio.cpp), and the check is made again.
window.readmeIntroStudio = (() => {
  const page = window.readmeIntroPage;
  const status = document.getElementById("status");
  const studio = {
    files: new Map(),  // the release's name -> { bytes, foundAs }
    folder: "",        // the name of the folder given, if one was
    report: { text: "", json: "" },
  };

  // What the program answers, by the number the question carried.
  let asked = 0;
  const waiting = new Map();
  studio.ask = (kind, message) => new Promise(resolve => {
    waiting.set(++asked, resolve);
    page.send({ ...message, [kind]: asked });
  });
  for (const answer of ["checked", "packed", "readmeTextOf", "readmeBytesOf"]) {
    page.on(answer, message => {
      waiting.get(message[answer])(message);
      waiting.delete(message[answer]);
    });
  }

  // The parts that follow the release: each told of every change, which is
  // done once each has done with it.
  const followers = [];
  studio.follow = follower => followers.push(follower);

  studio.say = (text, wrong = false) => {
    status.textContent = text;
    status.classList.toggle("wrong", wrong);
  };

  // The release's names, once the program has said them: the readme's, the
  // picture's and the module's, in that order.
  studio.names = () => new Promise(resolve => page.onFacts(facts => resolve(facts.files)));
  page.onFacts(facts => {
    [studio.readmeName, studio.pictureName, studio.moduleName] = facts.files;
  });

  // The program runs on the files given last but one, or last: each change
  // is numbered, and resolves once a run of the program is on it.
  studio.given = 0;  // the number of the last change
  studio.run = 0;    // the number of the change the program last ran on
  const runs = [];
  page.on("run", message => {
    studio.run = message.run;
    for (const run of runs.splice(0)) {
      if (run.generation <= message.run)
        run.resolve();
      else
        runs.push(run);
    }
  });

  // Takes files by the release's names ({name: {bytes, foundAs}}, bytes null
  // to take one away) into the release, and has the program run on them.
  studio.change = async changes => {
    const names = await studio.names();
    const files = [];
    for (const [name, file] of Object.entries(changes)) {
      if (!names.includes(name))
        continue;
      if (file.bytes)
        studio.files.set(name, { bytes: file.bytes, foundAs: file.foundAs || name });
      else
        studio.files.delete(name);
      files.push({ name, bytes: file.bytes ? file.bytes.slice() : null });
    }
    const namesFound = [...studio.files].filter(([name, file]) => file.foundAs !== name)
      .map(([name, file]) => `${name}=${file.foundAs}`).join("\n");
    const generation = ++studio.given;
    const running = new Promise(resolve => runs.push({ generation, resolve }));
    page.send({ files, namesFound, generation });
    await Promise.all([running, studio.check()]);
    await Promise.all(followers.map(follower => follower(Object.keys(changes))));
  };

  // The check's report of the release held now, as text and as JSON.
  studio.check = async () => {
    const answer = await studio.ask("check", { shown: studio.folder || "studio" });
    studio.report = { text: answer.text, json: answer.json };
    return studio.report;
  };

  // The players the studio packs into, from beside it: those players.json
  // names, which the site has. One it lacks is said when the studio is asked
  // to pack into it.
  studio.players = (async () => {
    const players = {};
    try {
      for (const name of await (await fetch("players.json")).json()) {
        const response = await fetch(name);
        if (response.ok)
          players[name] = new Uint8Array(await response.arrayBuffer());
      }
    } catch (e) {
      studio.say(`The studio cannot read its players (${e.message || e}): it cannot pack.`, true);
    }
    page.send({ players });
    return players;
  })();

  // Starts the studio once the page's program is on its way.
  studio.start = async () => {
    await studio.players;
    for (const start of studio.starts)
      start();
    await studio.check();
    for (const follower of followers)
      follower([]);
  };
  studio.starts = [];

  // For scripts: the same as the studio's controls.
  const api = {
    // Opens files: File objects or {name, bytes}; resolves when the program
    // runs on them and the check is made again.
    open: files => studio.open(files),
    get check() {
      return studio.report.text;
    },
    get checkJson() {
      return studio.report.json;
    },
    // "html" or "exe": resolves to a Blob, or rejects with the reason.
    pack: kind => studio.pack(kind),
    // The readme's bytes, as edited.
    get readme() {
      const readme = studio.files.get(studio.readmeName);
      return readme ? readme.bytes.slice() : null;
    },
  };
  page.studio = studio;
  api.start = studio.start;
  return api;
})();
