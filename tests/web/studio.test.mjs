// The studio: a maker's release, picked, dropped or opened by script, runs at
// once as the site would show it; its check is --check's and its downloads
// are --pack's, byte for byte, made by the same code; an edit of the readme
// shows on the page being edited and is kept across a reload; bad input gets
// a clear line and a studio that goes on running.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  canvasPixels, differingBytes, launch, modules, nativeCapture, needs, open, pngPixels, serve, waitFor,
} from "./web_page.mjs";

const SITE = process.env.INTRO_SITE;
const NAMES = ["pelgar2.txt", "artwork.png", "chiptune2.it"];
const SAMPLE = Object.fromEntries(NAMES.map(name => [name, readFileSync(join(process.env.INTRO_DATA, name))]));

// Releases of the test's own.
const WIDE_UTF8 = Buffer.from("\ufeffGr\u00fc\u00dfe aus K\u00f6ln \u2014 \u041f\u0440\u0438\u0432\u0435\u0442\r\n" +
  `${"W".repeat(60)}\r\n\r\nThe end.\r\n`, "utf8");
const NOT_A_PNG = Buffer.from("This is not a picture at all, whatever its name says.\n");
const BROKEN_MODULE = Buffer.from("IMPM" + "\x00".repeat(200) + "broken", "latin1");
const CTRL_Z = Buffer.from("Tabs\there\r\nand a form feed\x0c\r\n\x1aafter the end\r\n", "latin1");
const RELEASES = {
  "the sample": SAMPLE,
  "a picture that is not a PNG": { ...SAMPLE, "artwork.png": NOT_A_PNG },
  "a UTF-8 readme with a line too wide, and no module": { "pelgar2.txt": WIDE_UTF8, "artwork.png": SAMPLE["artwork.png"] },
  "control bytes, a Ctrl-Z and a broken module": { "pelgar2.txt": CTRL_Z, "chiptune2.it": BROKEN_MODULE },
};

let work;
let server;
let browser;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "intro-web-studio-"));
  server = await serve({ "/": SITE });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A folder holding files ({name: bytes}).
function folderOf(files) {
  const folder = mkdtempSync(join(work, "release-"));
  for (const [name, bytes] of Object.entries(files))
    writeFileSync(join(folder, name), bytes);
  return folder;
}

// The native program on a folder, packing into the players the site serves.
function native(args) {
  const run = spawnSync(process.env.INTRO_NATIVE_BINARY, args, {
    env: { ...process.env, READMEINTRO_PLAYERS: SITE }, encoding: "latin1",
  });
  return run.stdout;
}

const studioUrl = (query = "") => `${server.url}/studio.html${query}`;

async function openStudio(query = "") {
  const page = await open(browser, studioUrl(query), { width: 1400, height: 1000 });
  await waitFor(page, () => window.readmeIntroPage.studio && window.readmeIntroStudio.check !== "");
  return page;
}

const toBase64 = files => Object.entries(files).map(([name, bytes]) => ({ name, base64: bytes.toString("base64") }));

// Opens files through the studio's object, as a script would.
async function give(page, files) {
  await page.evaluate(async given => {
    await window.readmeIntroStudio.open(given.map(({ name, base64 }) =>
      ({ name, bytes: Uint8Array.from(atob(base64), c => c.charCodeAt(0)) })));
  }, toBase64(files));
}

// Drops files on the page, as a maker's file manager does.
async function drop(page, files) {
  await page.evaluate(given => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of given)
      transfer.items.add(new File([Uint8Array.from(atob(base64), c => c.charCodeAt(0))], name));
    window.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, toBase64(files));
}

// A Blob the studio packs, as its bytes.
async function packed(page, kind) {
  const base64 = await page.evaluate(async kind => {
    const bytes = new Uint8Array(await (await window.readmeIntroStudio.pack(kind)).arrayBuffer());
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, kind);
  return Buffer.from(base64, "base64");
}

// The frame's pixels once a run on the files given last has shown its frame.
const runOn = page => waitFor(page, () => {
  const studio = window.readmeIntroPage.studio;
  return studio.run === studio.given && window.readmeIntro.state !== "loading";
});

test("the sample's three files dropped: the preview's still frame equals the native capture's", async () => {
  const [frame, fps, keys] = [35, 60, "0.5:Right"];
  const reference = nativeCapture(((frame + 1) / fps).toFixed(9), fps, keys);
  const page = await openStudio(`?frame=${frame}&fps=${fps}&keys=${encodeURIComponent(keys)}`);
  await drop(page, SAMPLE);
  await waitFor(page, () => window.readmeIntroPage.studio.files.size === 3);
  await runOn(page);
  await waitFor(page, () => window.readmeIntro.state === "ended");
  const file = `${reference}frame-${String(frame).padStart(6, "0")}.png`;
  const differing = differingBytes(pngPixels(file), await canvasPixels(page));
  assert.equal(differing, 0, `${differing} bytes differ from ${file}`);
  assert.equal(await page.evaluate(() => window.readmeIntro.page), 2);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("the studio's check is --check's, word for word, for the sample and releases of the test's own", async () => {
  const page = await openStudio();
  for (const [name, files] of Object.entries(RELEASES)) {
    await page.evaluate(() => window.readmeIntroPage.studio.change(
      Object.fromEntries(window.readmeIntroPage.facts.files.map(name => [name, { bytes: null }]))));
    await give(page, files);
    const want = native(["--check", folderOf(files)]);
    assert.equal(await page.evaluate(() => window.readmeIntroStudio.check), want, name);
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("a picture that is not a PNG: the check's PROBLEM line shows and the preview runs without the picture", async () => {
  const page = await openStudio();
  await give(page, RELEASES["a picture that is not a PNG"]);
  await runOn(page);
  await waitFor(page, () => window.readmeIntro.state === "running");
  assert.match(await page.evaluate(() => document.getElementById("report").textContent),
    /PROBLEM: artwork\.png does not decode/);
  // The picture's corner, beyond the text, the page indicator and the zoom.
  const pixels = await canvasPixels(page);
  const at = (600 + 300 * 640) * 4;
  assert.deepEqual([...pixels.subarray(at, at + 3)], [0, 0, 0], "black where the picture would be");
  assert.notDeepEqual([...pngPixels(nativeCapture(0.02, 50) + "frame-000000.png").subarray(at, at + 3)], [0, 0, 0]);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("both downloads are byte for byte what readme-intro --pack writes for the same files", async t => {
  const hasExe = existsSync(join(SITE, "readme-intro.exe"));
  const page = await openStudio();
  for (const [name, files] of [["the sample", SAMPLE], ["a UTF-8 readme of its own", { ...SAMPLE, "pelgar2.txt": WIDE_UTF8 }]]) {
    await give(page, files);
    const folder = folderOf(files);
    native(["--pack", join(folder, "out.html"), folder]);
    assert.ok((await packed(page, "html")).equals(readFileSync(join(folder, "out.html"))), `${name}: the page`);
    if (!hasExe) {
      t.diagnostic("the site has no Windows program: the exe is not compared");
      await assert.rejects(page.evaluate(() => window.readmeIntroStudio.pack("exe")), /no Windows program/);
      continue;
    }
    native(["--pack", join(folder, "out.exe"), folder]);
    assert.ok((await packed(page, "exe")).equals(readFileSync(join(folder, "out.exe"))), `${name}: the exe`);
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

// The time from a keystroke in the editor to the preview showing it, in the
// page's own clock: the typed line is looked for in the text layer as each
// of the program's texts comes.
const watchEdits = () => {
  const editor = document.getElementById("readme");
  window.editTimes = [];
  editor.addEventListener("input", () => (window.typedAt = performance.now()));
  new MutationObserver(() => {
    const want = window.wantedText;
    if (want && [...document.querySelectorAll("#text span")].some(span => span.textContent.includes(want))) {
      window.editTimes.push(performance.now() - window.typedAt);
      window.wantedText = null;
    }
  }).observe(document.getElementById("text"), { childList: true });
};

test("an edit of a line of page 2 while page 2 shows is on the preview, on page 2", async t => {
  const page = await openStudio();
  await give(page, SAMPLE);
  await runOn(page);
  await page.evaluate(watchEdits);
  // Page 2's first line with text, line 20 or after, the cursor at its end.
  const line = await page.evaluate(() => {
    const lines = document.getElementById("readme").value.split("\n");
    return lines.findIndex((text, i) => i >= 19 && text.trim() !== "") + 1;
  });
  await page.evaluate(line => window.readmeIntroPage.studio.goToLine(line), line);
  await waitFor(page, () => window.readmeIntro.page === 2);
  for (let edit = 0; edit < 10; edit++) {
    const mark = `#${edit}`;
    await page.evaluate(mark => {
      const editor = document.getElementById("readme");
      editor.focus();
      const end = editor.value.indexOf("\n", editor.selectionStart);
      editor.setSelectionRange(end, end);
      window.wantedText = mark;
    }, mark);
    await page.type(mark);
    await waitFor(page, () => window.wantedText === null);
    assert.equal(await page.evaluate(() => window.readmeIntro.page), 2, `edit ${edit + 1} shows on page 2`);
  }
  const times = (await page.evaluate(() => window.editTimes)).sort((a, b) => a - b);
  t.diagnostic(`keystroke to preview, 10 edits: median ${Math.round((times[4] + times[5]) / 2)} ms, ` +
    `slowest ${Math.round(times[9])} ms`);
  const readme = await page.evaluate(() => Array.from(window.readmeIntroStudio.readme));
  const text = Buffer.from(readme).toString("latin1").split("\r\n");
  assert.ok(text[line - 1].endsWith("#0#1#2#3#4#5#6#7#8#9"), "the readme holds the edits, in Windows-1252, CR LF");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("an edit is kept: the studio reloaded offers it back, and taken, it shows on the preview", async () => {
  let page = await openStudio();
  await give(page, SAMPLE);
  await runOn(page);
  await page.evaluate(() => {
    const editor = document.getElementById("readme");
    editor.focus();
    editor.setSelectionRange(0, 0);
  });
  await page.type("KEPT ");
  await waitFor(page, () => [...document.querySelectorAll("#text span")].some(s => s.textContent.startsWith("KEPT ")));
  // Leaving with an edit not given away asks first.
  assert.equal(await page.evaluate(() => {
    const leaving = new Event("beforeunload", { cancelable: true });
    window.dispatchEvent(leaving);
    return leaving.defaultPrevented;
  }), true, "leaving asks");
  await page.evaluate(() => (window.readmeIntroPage.studio.downloaded = true));
  await page.close();

  page = await openStudio();
  await waitFor(page, () => document.getElementById("kept").classList.contains("offered"));
  assert.match(await page.evaluate(() => document.getElementById("kept-what").textContent), /its readme edited/);
  await page.evaluate(() => document.getElementById("kept-open").click());
  await waitFor(page, () => [...document.querySelectorAll("#text span")].some(s => s.textContent.startsWith("KEPT ")));
  await waitFor(page, () => document.getElementById("readme").value.startsWith("KEPT "));
  await page.evaluate(() => document.getElementById("kept-forget").click());
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("bad input gets a clear line, and the studio goes on running", async () => {
  const page = await openStudio();
  await give(page, SAMPLE);
  await runOn(page);
  const running = async why => {
    await runOn(page);
    await waitFor(page, () => window.readmeIntro.state === "running");
    assert.deepEqual(await page.errors(), [], why);
  };
  const status = () => page.evaluate(() => document.getElementById("status").textContent);
  const report = () => page.evaluate(() => window.readmeIntroStudio.check);

  // A picture of 20 MB: noise, 2,600 pixels square.
  const big = bigPng(2600, 2600);
  assert.ok(big.length > 20e6);
  await give(page, { "artwork.png": big });
  await running("a picture of 20 MB");
  assert.match(await report(), /artwork\.png: 2600 x 2600, RGB/);
  assert.match(await report(), /1,960 columns at the right and 2,120 rows at the bottom are cut/);

  await give(page, { "chiptune2.it": BROKEN_MODULE });
  await running("a broken module");
  assert.match(await report(), /PROBLEM: chiptune2\.it does not load/);

  // A binary readme, and one of 50 MB, made in the page.
  await page.evaluate(async () => {
    const binary = new Uint8Array(100000);
    for (let i = 0; i < binary.length; i++)
      binary[i] = (i * 7919 + (i >> 3)) & 255;
    await window.readmeIntroStudio.open([{ name: "pelgar2.txt", bytes: binary }]);
  });
  await running("a binary readme");
  await page.evaluate(async () => {
    const huge = new Uint8Array(50 * 1024 * 1024).fill(0x41);
    for (let i = 60; i < huge.length; i += 61) {
      huge[i - 1] = 13;
      huge[i] = 10;
    }
    await window.readmeIntroStudio.open([{ name: "pelgar2.txt", bytes: huge }]);
  });
  await running("a readme of 50 MB");
  assert.match(await page.evaluate(() => document.getElementById("readme-state").textContent), /too large to edit/);
  assert.match(await report(), /pelgar2\.txt: ASCII text, 52,428,800 bytes/);

  // A folder of 10,000 files: only the release's are read.
  const read = await page.evaluate(async () => {
    const studio = window.readmeIntroPage.studio;
    let reads = 0;
    const entry = name => ({
      isFile: true, isDirectory: false, name,
      file: (resolve) => {
        reads++;
        resolve(new File([name], name));
      },
    });
    const names = Array.from({ length: 10000 }, (_, i) => `file-${i}.dat`);
    names.splice(5000, 0, "PELGAR2.TXT");
    let given = false;
    const folder = {
      isFile: false, isDirectory: true, name: "many",
      createReader: () => ({
        readEntries: resolve => {
          resolve(given ? [] : names.map(entry));
          given = true;
        },
      }),
    };
    const found = await studio.filesOf([folder]);
    await studio.open(found.files, found.folder);
    return { reads, files: found.files.map(file => file.name) };
  });
  assert.deepEqual(read, { reads: 1, files: ["PELGAR2.TXT"] });
  await running("a folder of 10,000 files");
  assert.match(await status(), /Opened PELGAR2\.TXT from many/);
  assert.match(await report(), /note: it is named PELGAR2\.TXT: a viewer's Windows takes it for pelgar2\.txt/);

  // None of the release's files.
  await page.evaluate(() => window.readmeIntroStudio.open([{ name: "notes.md", bytes: new Uint8Array(3) }]));
  assert.match(await status(), /None of pelgar2\.txt, artwork\.png and chiptune2\.it is among the file given/);

  // The same file twice, and a download asked for while files are read:
  // the page packed holds the files given last.
  await drop(page, { "artwork.png": SAMPLE["artwork.png"] });
  await drop(page, { "artwork.png": SAMPLE["artwork.png"] });
  await running("the same file dropped twice");
  const html = await page.evaluate(async files => {
    const opening = window.readmeIntroStudio.open(files.map(({ name, base64 }) =>
      ({ name, bytes: Uint8Array.from(atob(base64), c => c.charCodeAt(0)) })));
    const blob = await window.readmeIntroStudio.pack("html");
    await opening;
    return blob.size;
  }, toBase64(SAMPLE));
  const folder = folderOf(SAMPLE);
  native(["--pack", join(folder, "out.html"), folder]);
  assert.equal(html, readFileSync(join(folder, "out.html")).length, "the page packed holds the files given last");
  await running("a download while the files were read");
  await page.close();
});

test("a folder dropped from disk opens its files, of any case, and passes over the rest", needs("folderDrop"),
  async () => {
    const folder = join(work, "vedizizad");
    mkdirSync(folder);
    writeFileSync(join(folder, "PELGAR2.TXT"), SAMPLE["pelgar2.txt"]);
    writeFileSync(join(folder, "Artwork.PNG"), SAMPLE["artwork.png"]);
    writeFileSync(join(folder, "chiptune2.it"), SAMPLE["chiptune2.it"]);
    writeFileSync(join(folder, "file_id.diz"), "not for the studio");
    const page = await openStudio();
    const cdp = await page.puppeteer.target().createCDPSession();
    const data = { items: [], files: [folder], dragOperationsMask: 1 };
    for (const type of ["dragEnter", "dragOver", "drop"])
      await cdp.send("Input.dispatchDragEvent", { type, x: 700, y: 300, data });
    await cdp.detach();
    await waitFor(page, () => /^Opened /.test(document.getElementById("status").textContent));
    assert.match(await page.evaluate(() => document.getElementById("status").textContent),
      /^Opened chiptune2\.it, PELGAR2\.TXT and Artwork\.PNG from vedizizad\.$/);
    const report = await page.evaluate(() => window.readmeIntroStudio.check);
    assert.match(report, /note: it is named PELGAR2\.TXT: a viewer's Windows takes it for pelgar2\.txt/);
    assert.match(report, /note: it is named Artwork\.PNG: a viewer's Windows takes it for artwork\.png/);
    assert.deepEqual(await page.errors(), []);
    await page.close();
  });

// A PNG of width x height RGB noise, stored, not compressed, so that it is as
// large as its pixels.
function bigPng(width, height) {
  const { PNG } = modules("pngjs");
  const png = new PNG({ width, height });
  let seed = 1;
  for (let i = 0; i < png.data.length; i++) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    png.data[i] = i % 4 === 3 ? 255 : seed >>> 24;
  }
  return PNG.sync.write(png, { colorType: 2, deflateLevel: 0 });
}
