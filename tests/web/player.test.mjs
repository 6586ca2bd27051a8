// The one-file player, packed as a packer packs it and opened from disk
// (file://, where a page can fetch nothing): it plays the release it carries,
// frame for frame as the native program plays the same folder, and a file
// it cannot read is left out as if it were missing.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import {
  AMBER, canvasPixels, count, differingBytes, launch, nativeCapture, open, pngPixels, waitFor,
} from "./web_page.mjs";

const MARKER = "<!-- readme-intro release -->";

// A release of the test's own: a short readme in Windows-1252, with bytes
// that differ from their UTF-8 reading, the sample's picture and module.
const FILES = {
  "pelgar2.txt": Buffer.from("PACKED RELEASE\r\n\r\nCarried inside the page itself:\r\n" +
    "\x93caf\xe9\x94 \x96 \xa9 2024, played from disk.\r\n", "latin1"),
  "artwork.png": readFileSync(join(process.env.INTRO_DATA, "artwork.png")),
  "chiptune2.it": readFileSync(join(process.env.INTRO_DATA, "chiptune2.it")),
};
const base64 = name => FILES[name].toString("base64");
const whole = JSON.stringify(Object.fromEntries(Object.keys(FILES).map(name => [name, base64(name)])));

// element: the release element's text, or null for the plain player. Each
// case's frame 0 must equal the native capture of a folder holding folder's
// files; notice, what the line under the frame names (null: no line).
const CASES = [
  {
    name: "the whole release, with ?release= ignored", element: whole, query: "&release=elsewhere/",
    folder: ["pelgar2.txt", "artwork.png", "chiptune2.it"], notice: null,
  },
  {
    name: "the picture alone", element: JSON.stringify({ "artwork.png": base64("artwork.png") }),
    folder: ["artwork.png"], notice: null,
  },
  {
    name: "a cut picture and a module that is not base64",
    element: JSON.stringify({
      "pelgar2.txt": base64("pelgar2.txt"), "artwork.png": base64("artwork.png").slice(0, -3), "chiptune2.it": "@@@@",
    }),
    folder: ["pelgar2.txt"], notice: ["artwork.png", "chiptune2.it"],
  },
  { name: "an element cut short, not JSON", element: whole.slice(0, whole.length >> 1), folder: [], notice: [] },
  {
    name: "the plain player, no release", element: null, folder: [],
    notice: ["pelgar2.txt", "artwork.png", "chiptune2.it"],
  },
];

let work;
let browser;

// The player with its marker replaced by the release element holding text,
// written to a file of its own; its file:// address.
function pack(name, text) {
  const player = readFileSync(process.env.INTRO_PLAYER, "utf8");
  assert.equal(player.split(MARKER).length, 2, "the player holds the marker once");
  const file = join(work, `${name}.html`);
  writeFileSync(file, text === null ? player :
    player.replace(MARKER, `<script type="application/json" id="readme-intro-release">${text}</script>`));
  return pathToFileURL(file).href;
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), "intro-web-player-"));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

CASES.forEach((c, i) => {
  test(`from disk, frame 0 equals the native capture's: ${c.name}`, async () => {
    const folder = mkdtempSync(join(work, `release${i}-`));
    for (const file of c.folder)
      writeFileSync(join(folder, file), FILES[file]);
    const reference = join(nativeCapture((1 / 60).toFixed(9), 60, "", folder), "frame-000000.png");

    const url = `${pack(`case${i}`, c.element)}?frame=0&fps=60${c.query || ""}`;
    const page = await open(browser, url);
    await waitFor(page, () => window.readmeIntro.state === "ended");
    const differing = differingBytes(await pngPixels(page, reference), await canvasPixels(page));
    assert.equal(differing, 0, `${differing} bytes differ from ${reference}`);
    const notice = await page.evaluate(() => document.getElementById("notice").textContent);
    if (c.notice === null) {
      assert.equal(notice, "");
    } else {
      assert.notEqual(notice, "");
      for (const name of Object.keys(FILES))
        assert.equal(notice.includes(name), c.notice.includes(name), `"${notice}" names ${name} or not`);
    }
    if (c.element !== null) {
      assert.deepEqual(page.requests, [url], "nothing fetched but the page");
      assert.deepEqual(page.errors, []);
    } else {
      // The plain player still tries to fetch its release, which a page from
      // disk may not: the browser says so on the console, and that is all.
      const blocked = /^Access to fetch at 'file:|^Failed to load resource: net::ERR_FAILED$/;
      assert.deepEqual(page.errors.filter(error => !blocked.test(error)), []);
    }
    await page.close();
  });
});

test("from disk, the packed page runs live: its text, the keys and the module", async () => {
  const url = pack("live", whole);
  const page = await open(browser, url);
  await waitFor(page, () => window.readmeIntro.state === "running");
  const pixels = await canvasPixels(page);
  assert.ok(count(pixels, AMBER) > 200, "its readme's lines in amber");
  await page.keyboard.press("ArrowRight");
  await waitFor(page, () => window.readmeIntro.page === 2);
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 44100);
  assert.equal(await page.evaluate(() => document.getElementById("notice").textContent), "");
  assert.deepEqual(page.requests, [url], "nothing fetched but the page");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("readme-intro --pack makes a page that plays its release from disk, frame for frame", async () => {
  const folder = mkdtempSync(join(work, "packed-by-the-program-"));
  for (const [name, bytes] of Object.entries(FILES))
    writeFileSync(join(folder, name), bytes);
  const out = join(work, "packed-by-the-program.html");
  execFileSync(process.env.INTRO_NATIVE_BINARY, ["--pack", out, folder], {
    env: { ...process.env, READMEINTRO_PLAYERS: dirname(process.env.INTRO_PLAYER) }, stdio: "ignore",
  });
  const reference = join(nativeCapture((1 / 60).toFixed(9), 60, "", folder), "frame-000000.png");
  const url = `${pathToFileURL(out).href}?frame=0&fps=60`;
  const page = await open(browser, url);
  await waitFor(page, () => window.readmeIntro.state === "ended");
  const differing = differingBytes(await pngPixels(page, reference), await canvasPixels(page));
  assert.equal(differing, 0, `${differing} bytes differ from ${reference}`);
  assert.deepEqual(page.requests, [url], "nothing fetched but the page");
  assert.deepEqual(page.errors, []);
  await page.close();
});
