"use strict";
// The check, live: the report readme-intro --check gives, in its words, made
// again with each change by the same code in the studio's program; each
// problem stands out, a line of the readme it names takes the editor there,
// and the JSON of --check --json is there to copy or save.
(page => {
  const studio = page.studio;
  const report = document.getElementById("report");
  const copy = document.getElementById("copy-json");
  const save = document.getElementById("save-json");

  function show() {
    report.replaceChildren();
    let section = "";
    for (const line of studio.report.text.replace(/\n$/, "").split("\n")) {
      const row = document.createElement("span");
      if (!line.startsWith(" "))
        section = line.split(":")[0];
      if (line.trim().startsWith("PROBLEM:"))
        row.className = "problem";
      // "line 12", "lines 3, 5 and 9" of the readme's section: each a way there.
      const parts = section === studio.readmeName ? line.split(/(\blines? \d+(?:(?:, | and )\d+(?! pixel))*)/) : [line];
      for (const part of parts) {
        if (!/^lines? \d/.test(part)) {
          row.append(part);
          continue;
        }
        row.append(part.startsWith("lines") ? "lines " : "line ");
        part.replace(/^lines? /, "").split(/(\d+)/).forEach(bit => {
          if (!/^\d+$/.test(bit)) {
            row.append(bit);
            return;
          }
          const where = document.createElement("span");
          where.className = "where";
          where.textContent = bit;
          where.title = `line ${bit} in the editor`;
          where.addEventListener("click", () => studio.goToLine(Number(bit)));
          row.append(where);
        });
      }
      report.append(row, "\n");
    }
    copy.disabled = save.disabled = !studio.report.json;
  }
  studio.follow(show);

  copy.addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText(studio.report.json);
      studio.say("The check's JSON is copied.");
    } catch (e) {
      studio.say(`The check's JSON could not be copied (${e.message || e.name}); save it instead.`, true);
    }
  });
  save.addEventListener("click", () => studio.download(new Blob([studio.report.json], { type: "application/json" }),
    `${studio.folder || "release"}-check.json`));
})(window.readmeIntroPage);
