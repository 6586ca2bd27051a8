"use strict";
// The readme, edited in place. The editor holds its text as the pages read
// it, and each edit, a moment after the last keystroke, becomes the readme's
// bytes again, in the encoding the pages read back as that text and with
// the readme's own line ends (platform/release/readme_edit.h); the program
// then runs again on it, and the preview turns to the page being edited, the
// page holding the cursor's line. The gutter numbers the lines, marks where
// each page starts and which lines the check finds cut.
(page => {
  const studio = page.studio;
  const editor = document.getElementById("readme");
  const gutter = document.getElementById("gutter");
  const state = document.getElementById("readme-state");
  const EDIT_AFTER = 150;               // ms after the last keystroke
  const MOST_EDITED = 1024 * 1024;      // bytes of readme the editor takes
  let crlf = true;
  let fromEditor = false;               // the readme now held came from the editor
  let timer = 0;
  studio.edited = false;                // the readme was edited and not given away since

  function say(text, wrong = false) {
    state.textContent = text;
    state.classList.toggle("wrong", wrong);
  }

  // The pages and their lines, as the check says them.
  const layout = () => {
    try {
      const readme = JSON.parse(studio.report.json).readme;
      if (readme.pages)
        return { pages: readme.pages, lines: readme.lines_per_page };
    } catch (e) {
      // No report yet.
    }
    return null;
  };

  function drawGutter() {
    const lines = editor.value.split("\n").length;
    const cut = new Set();
    try {
      for (const wide of JSON.parse(studio.report.json).readme.wide_lines || [])
        cut.add(wide.line);
    } catch (e) {
      // No report yet.
    }
    const pages = layout();
    const starts = line => pages && (line - 1) % pages.lines === 0 && line <= pages.lines * pages.pages;
    const rows = [];
    for (let line = 1; line <= lines; line++) {
      const classes = [cut.has(line) ? "cut" : "", starts(line) ? "page" : ""]
        .filter(c => c).join(" ");
      const mark = cut.has(line) ? "✂ " : "";
      rows.push(classes ? `<span class="${classes}" title="${cut.has(line) ? "cut by the frame" : ""}">${mark}${line}</span>`
        : String(line));
    }
    gutter.innerHTML = rows.join("\n");
    gutter.scrollTop = editor.scrollTop;
  }
  editor.addEventListener("scroll", () => (gutter.scrollTop = editor.scrollTop));

  // The page the cursor's line is on: the preview turns to it.
  let wanted = 0;
  const cursorPage = () => {
    const pages = layout();
    if (!pages)
      return 0;
    const line = editor.value.slice(0, editor.selectionStart).split("\n").length - 1;
    return Math.min(pages.pages, Math.floor(line / pages.lines) + 1);
  };
  function steer() {
    if (!wanted || !page.facts || window.readmeIntro.state !== "running")
      return;
    const shown = window.readmeIntro.page;
    if (shown === wanted) {
      wanted = 0;
      return;
    }
    page.press(shown < wanted ? page.facts.right : page.facts.left);
  }
  // Each new page the frame shows, and each frame the program runs again on.
  page.on("text", () => queueMicrotask(steer));
  page.on("state", () => queueMicrotask(steer));
  const follow = () => {
    wanted = cursorPage();
    steer();
  };
  for (const moved of ["click", "keyup", "select"])
    editor.addEventListener(moved, follow);

  editor.addEventListener("input", () => {
    clearTimeout(timer);
    drawGutter();
    timer = setTimeout(async () => {
      const readme = studio.files.get(studio.readmeName);
      const answer = await studio.ask("readmeBytes", { text: editor.value, crlf });
      fromEditor = true;
      studio.edited = true;
      wanted = cursorPage();
      await studio.change({ [studio.readmeName]: { bytes: answer.bytes, foundAs: readme ? readme.foundAs : studio.readmeName } });
    }, EDIT_AFTER);
  });

  studio.goToLine = line => {
    const lines = editor.value.split("\n");
    const at = lines.slice(0, line - 1).reduce((sum, text) => sum + text.length + 1, 0);
    editor.focus();
    editor.setSelectionRange(at, at + (lines[line - 1] || "").length);
    follow();
  };

  // A readme given (not edited here) is read into the editor.
  studio.follow(async changed => {
    if (!changed.includes(studio.readmeName) || fromEditor) {
      fromEditor = false;
      drawGutter();
      return;
    }
    const readme = studio.files.get(studio.readmeName);
    if (!readme) {
      editor.value = "";
      editor.disabled = true;
      say(`There is no ${studio.readmeName}: type one here to make it.`);
      editor.disabled = false;
      drawGutter();
      return;
    }
    if (readme.bytes.length > MOST_EDITED) {
      editor.value = "";
      editor.disabled = true;
      say(`${readme.foundAs} is ${(readme.bytes.length / (1024 * 1024)).toFixed(1)} MB: too large to edit here, ` +
        "where the studio takes 1 MB at most; it is shown and checked as it is.", true);
      drawGutter();
      return;
    }
    const answer = await studio.ask("readmeText", { bytes: readme.bytes });
    crlf = answer.crlf;
    editor.value = answer.text;
    editor.disabled = false;
    say(`Lines end with ${crlf ? "CR LF" : "LF"}; an edit is kept in Windows-1252 where each character has a byte ` +
      "there, else in UTF-8.");
    drawGutter();
  });
  studio.starts.push(() => {
    editor.disabled = false;
    say(`Type a readme here, or give the studio a release.`);
  });
})(window.readmeIntroPage);
