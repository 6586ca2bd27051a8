"use strict";
// Giving the release away, with nothing sent anywhere: "The page", the one
// html file readme-intro --pack OUT.html writes, byte for byte; "The program
// for Windows", the exe --pack OUT.exe writes, from the Windows program the
// site serves beside the studio (where it has none, the studio says so and
// offers the page); and the readme as edited. A download asked for while a
// file is still being read waits for it.
(page => {
  const studio = page.studio;
  const state = document.getElementById("give-state");
  const buttons = {
    html: document.getElementById("give-page"),
    exe: document.getElementById("give-exe"),
    readme: document.getElementById("give-readme"),
  };
  studio.downloaded = true;  // what was last edited has been given away

  function say(text, wrong = false) {
    state.textContent = text;
    state.classList.toggle("wrong", wrong);
  }

  studio.download = (blob, name) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };

  // The release in a player: a Blob, or the reason it cannot be.
  studio.pack = async kind => {
    if (kind !== "html" && kind !== "exe")
      throw new Error(`a release packs into "html" or "exe", not "${kind}"`);
    if (kind === "exe" && !(await studio.players)["readme-intro.exe"])
      throw new Error("this site has no Windows program to pack into: \"The page\" plays on every computer with a browser");
    await studio.reading;
    const answer = await studio.ask("pack", { kind });
    if (answer.problem)
      throw new Error(answer.problem);
    return new Blob([answer.bytes], { type: kind === "html" ? "text/html" : "application/vnd.microsoft.portable-executable" });
  };

  const base = () => studio.folder || "release";
  async function give(kind) {
    say(`Packing ${kind === "html" ? "the page" : "the program for Windows"}…`);
    try {
      const blob = await studio.pack(kind);
      studio.download(blob, `${base()}.${kind}`);
      studio.downloaded = true;
      say(`${base()}.${kind}, ${blob.size.toLocaleString("en")} bytes.`);
    } catch (e) {
      say(e.message, true);
    }
  }
  buttons.html.addEventListener("click", () => give("html"));
  buttons.exe.addEventListener("click", () => give("exe"));
  buttons.readme.addEventListener("click", async () => {
    await studio.reading;
    const readme = studio.files.get(studio.readmeName);
    if (!readme) {
      say(`There is no ${studio.readmeName} to give.`, true);
      return;
    }
    studio.download(new Blob([readme.bytes], { type: "text/plain" }), studio.readmeName);
    studio.downloaded = true;
    say(`${studio.readmeName}, ${readme.bytes.length.toLocaleString("en")} bytes.`);
  });

  studio.follow(changed => {
    if (changed.includes(studio.readmeName) && studio.edited)
      studio.downloaded = false;
    const any = studio.files.size > 0;
    buttons.html.disabled = !any;
    buttons.readme.disabled = !studio.files.has(studio.readmeName);
    buttons.exe.disabled = !any;
  });
  studio.starts.push(async () => {
    const players = await studio.players;
    if (!players["readme-intro.exe"]) {
      buttons.exe.title = "This site has no Windows program to pack into";
      say("This site has no Windows program to pack into: \"The page\" plays on every computer with a browser.");
    }
  });
})(window.readmeIntroPage);
