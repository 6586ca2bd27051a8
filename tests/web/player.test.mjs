// The one-file player, packed by readme-intro --pack and opened from disk
// (file://, where a page can fetch nothing): it plays the release it carries,
// frame for frame as the native program plays the same folder, in the fonts
// the packer cut to what it can show. A damaged
// payload is ignored as a whole, as the Windows player ignores one: the line
// under the frame says so, and the page fetches its release as the plain
// player does, from beside it or from ?release=.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import {
  AMBER, canvasPixels, count, differingBytes, launch, nativeCapture, open, pngPixels, serve, waitFor,
} from "./web_page.mjs";

const ALL = ["pelgar2.txt", "artwork.png", "chiptune2.it"];

// A release of the test's own: a short readme in Windows-1252, with bytes
// that differ from their UTF-8 reading, the sample's picture and module.
const FILES = {
  "pelgar2.txt": Buffer.from("PACKED RELEASE\r\n\r\nCarried inside the page itself:\r\n" +
    "\x93caf\xe9\x94 \x96 \xa9 2024, played from disk.\r\n", "latin1"),
  "artwork.png": readFileSync(join(process.env.INTRO_DATA, "artwork.png")),
  "chiptune2.it": readFileSync(join(process.env.INTRO_DATA, "chiptune2.it")),
};

// A readme in Windows-1252 whose letters the sample's lacks, for a page whose
// fonts the packer cuts to its text.
const ACCENTED = Buffer.from("\xc0 LA CARTE\r\n\r\n\xc9T\xc9, \xceLE, \xf5 \xfcber 5 \x80\r\n", "latin1");

// A readme in UTF-8: Greek, Cyrillic and a character no font here has, for a
// page whose fonts the packer cuts to the characters it decodes to.
const UTF8 = Buffer.from("Gr\u00fc\u00dfe, caf\u00e9\r\n\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1\r\n" +
  "\u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\r\n", "utf8");

// Damage to the base64 text of a packed page's payload. A digit in the
// middle changed to another: still base64, but the CRC-32 fails.
const flipOne = text => {
  const at = text.length >> 1;
  return text.slice(0, at) + (text[at] === "A" ? "B" : "A") + text.slice(at + 1);
};
// The last character cut: no longer padded base64.
const cutOne = text => text.slice(0, -1);

// The release the sample's folder holds, beside the served pages.
const SAMPLE = "the sample";

// packed: the files packed into the page (null: the plain player); readme:
// the readme in place of FILES' (packed and shown); damage: what is done to
// its payload; served: the page is served, beside the sample release and
// mine/, which holds the test's readme alone, rather than opened from disk.
// Frame 0 must equal the native capture of shows (files of FILES, or
// SAMPLE); notice: the words the line under the frame holds of "damaged" and
// the file names (null: no line); fetched: the folder a served page fetches
// the three files from.
const CASES = [
  {
    name: "the whole release, with ?release= ignored", packed: ALL, query: "&release=elsewhere/", shows: ALL,
    notice: null,
  },
  { name: "the picture alone", packed: ["artwork.png"], shows: ["artwork.png"], notice: null },
  {
    name: "a readme with letters beyond the sample's, drawn in the cut fonts", packed: ALL, readme: ACCENTED,
    shows: ALL, notice: null,
  },
  {
    name: "a UTF-8 readme, drawn character for character in the cut fonts", packed: ALL, readme: UTF8, shows: ALL,
    notice: null,
  },
  { name: "the plain player, which has nothing to fetch", packed: null, shows: [], notice: ALL },
  {
    name: "the plain player served beside the sample, in its whole fonts", packed: null, served: true, shows: SAMPLE,
    notice: null, fetched: "",
  },
  {
    name: "a payload whose CRC fails, with nothing to fetch", packed: ALL, damage: flipOne, shows: [],
    notice: ["damaged", ...ALL],
  },
  {
    name: "a payload that is not base64, served beside the sample", packed: ALL, damage: cutOne, served: true,
    shows: SAMPLE, notice: ["damaged"], fetched: "",
  },
  {
    name: "a payload whose CRC fails, served with ?release=mine/", packed: ALL, damage: flipOne, served: true,
    query: "&release=mine/", shows: ["pelgar2.txt"], notice: ["damaged"], fetched: "mine/",
  },
];

// What a browser reports of a fetch that fails: blocked from disk, or a 404
// from the server (Chromium's words; Firefox and WebKit report neither as an
// error).
const FAILED_FETCH = /^Access to fetch at 'file:|^Failed to load resource: (net::ERR_FAILED|the server responded with a status of 404)/;

let work;
let served;
let server;
let browser;

// A new folder holding the given files of FILES, with readme in place of
// its readme when given.
function releaseFolder(names, readme) {
  const folder = mkdtempSync(join(work, "release-"));
  for (const name of names)
    writeFileSync(join(folder, name), name === "pelgar2.txt" && readme ? readme : FILES[name]);
  return folder;
}

// The page readme-intro --pack makes of a folder holding the given files
// (null: the plain player), written to file.
function pack(names, file, readme) {
  if (names === null) {
    copyFileSync(process.env.INTRO_PLAYER, file);
    return;
  }
  execFileSync(process.env.INTRO_NATIVE_BINARY, ["--pack", file, releaseFolder(names, readme)], {
    env: { ...process.env, READMEINTRO_PLAYERS: dirname(process.env.INTRO_PLAYER) }, stdio: "ignore",
  });
}

// The addresses other than url that the page asked for, where the engine
// lets the test see them (Firefox does not show a page's own file: address).
function othersThan(page, url) {
  return (page.requests || []).filter(request => request !== url);
}

// Alters the text of a packed page's release element.
function damage(file, alter) {
  const element = /(id="readme-intro-release">)([^<]*)/;
  const page = readFileSync(file, "latin1");
  assert.match(page, element, `${file} carries a release`);
  writeFileSync(file, page.replace(element, (_, open, text) => open + alter(text)), "latin1");
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), "intro-web-player-"));
  served = join(work, "served");
  mkdirSync(join(served, "mine"), { recursive: true });
  for (const name of ALL)
    copyFileSync(join(process.env.INTRO_DATA, name), join(served, name));
  writeFileSync(join(served, "mine", "pelgar2.txt"), FILES["pelgar2.txt"]);
  server = await serve({ "/": served });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

CASES.forEach((c, i) => {
  test(`frame 0 equals the native capture's: ${c.name}`, async () => {
    const file = join(c.served ? served : work, `case${i}.html`);
    pack(c.packed, file, c.readme);
    if (c.damage)
      damage(file, c.damage);
    if (c.packed !== null)
      assert.ok(statSync(file).size < statSync(process.env.INTRO_PLAYER).size,
        "with its fonts cut, a packed page is smaller than the plain player");
    const shown = c.shows === SAMPLE ? process.env.INTRO_DATA : releaseFolder(c.shows, c.readme);
    const reference = join(nativeCapture((1 / 60).toFixed(9), 60, "", shown), "frame-000000.png");

    const address = c.served ? `${server.url}/case${i}.html` : pathToFileURL(file).href;
    const url = `${address}?frame=0&fps=60${c.query || ""}`;
    const asked = server.requests.length;
    const page = await open(browser, url);
    await waitFor(page, () => window.readmeIntro.state === "ended");
    const differing = differingBytes(pngPixels(reference), await canvasPixels(page));
    assert.equal(differing, 0, `${differing} bytes differ from ${reference}`);

    const notice = await page.evaluate(() => document.getElementById("notice").textContent);
    if (c.notice === null) {
      assert.equal(notice, "");
    } else {
      for (const word of ["damaged", ...ALL])
        assert.equal(notice.includes(word), c.notice.includes(word), `"${notice}" holds "${word}" or not`);
    }
    const answered = server.requests.slice(asked);
    if (c.packed !== null && !c.damage) {
      assert.deepEqual(answered, c.served ? [`/case${i}.html`] : [], "nothing fetched but the page");
      assert.deepEqual(othersThan(page, url), [], "nothing fetched but the page");
    }
    if (c.fetched !== undefined)
      assert.deepEqual(answered.slice(1).sort(), ALL.map(name => `/${c.fetched}${name}`).sort());
    assert.deepEqual((await page.errors()).filter(error => !FAILED_FETCH.test(error)), []);
    await page.close();
  });
});

test("from disk, the packed page runs live: its text, the keys and the module", async () => {
  const file = join(work, "live.html");
  pack(ALL, file);
  const url = pathToFileURL(file).href;
  const page = await open(browser, url);
  await waitFor(page, () => window.readmeIntro.state === "running");
  const pixels = await canvasPixels(page);
  assert.ok(count(pixels, AMBER) > 200, "its readme's lines in amber");
  await page.press("ArrowRight");
  await waitFor(page, () => window.readmeIntro.page === 2);
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 44100);
  assert.equal(await page.evaluate(() => document.getElementById("notice").textContent), "");
  assert.deepEqual(othersThan(page, url), [], "nothing fetched but the page");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("in an engine without wasm SIMD, the packed page says what the engine lacks", async () => {
  const file = join(work, "simdless.html");
  pack(ALL, file);
  // As such an engine answers the page's test of a module with SIMD.
  const page = await open(browser, pathToFileURL(file).href, undefined, () => {
    WebAssembly.validate = () => false;
  });
  await waitFor(page, () => document.getElementById("notice").textContent.includes("WebAssembly SIMD"));
  assert.equal(await page.evaluate(() => window.readmeIntro.state), "loading");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("a player whose wasm has lost a piece says its program is damaged", async () => {
  const file = join(work, "cut.html");
  const piece = /<script type="application\/octet-stream" id="readme-intro-wasm\.3">[^<]*<\/script>/;
  const player = readFileSync(process.env.INTRO_PLAYER, "latin1");
  assert.match(player, piece, "the wasm comes in pieces");
  writeFileSync(file, player.replace(piece, ""), "latin1");
  const page = await open(browser, pathToFileURL(file).href);
  await waitFor(page, () => document.getElementById("notice").textContent.includes("program is damaged"));
  assert.equal(await page.evaluate(() => window.readmeIntro.state), "loading");
  await page.close();
});
