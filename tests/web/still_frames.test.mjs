// ?frame=K composes frame K as the native program's --capture does: the same
// clock, keys, FreeType, fonts and arithmetic give the same pixels, from the
// site and from the sample packed into one page and opened from disk.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import { canvasPixels, differingBytes, launch, nativeCapture, open, pngPixels, serve, waitFor } from "./web_page.mjs";

const CASES = [
  { name: "the first frame", frame: 0, fps: 60, keys: "", page: 1 },
  { name: "half a second in", frame: 30, fps: 60, keys: "", page: 1 },
  { name: "mid fade, turned at 0.5 s", frame: 35, fps: 60, keys: "0.5:Right", page: 2 },
  { name: "page 3 after turns both ways, at 25 fps", frame: 80, fps: 25, keys: "0.4:Right,1:Right,2:Left,2.5:Right", page: 3 },
];

let work;
let server;
let browser;
const references = {};
const pages = {};

before(async () => {
  for (const c of CASES)
    references[c.name] = nativeCapture(((c.frame + 1) / c.fps).toFixed(9), c.fps, c.keys);
  work = mkdtempSync(join(tmpdir(), "intro-web-still-"));
  const packed = join(work, "packed.html");
  execFileSync(process.env.INTRO_NATIVE_BINARY, ["--pack", packed, process.env.INTRO_DATA], {
    env: { ...process.env, READMEINTRO_PLAYERS: dirname(process.env.INTRO_PLAYER) }, stdio: "ignore",
  });
  server = await serve({ "/": process.env.INTRO_SITE });
  pages.site = `${server.url}/index.html`;
  pages.packed = pathToFileURL(packed).href;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// Where the frame is composed: the site's program with wasm SIMD, the site's
// plain program as an engine without SIMD is given, and the packed page.
const WHERE = [
  { name: "the site", page: "site", program: "simd" },
  {
    name: "the site, in an engine without wasm SIMD", page: "site", program: "plain",
    // As such an engine answers the page's test of a module with SIMD.
    before: () => {
      WebAssembly.validate = () => false;
    },
  },
  { name: "the sample packed into a page, from disk", page: "packed", program: "simd" },
];

for (const where of WHERE) {
  for (const c of CASES) {
    test(`a still frame equals the native capture's, ${where.name}: ${c.name}`, async () => {
      const keys = c.keys ? `&keys=${encodeURIComponent(c.keys)}` : "";
      const page = await open(browser, `${pages[where.page]}?frame=${c.frame}&fps=${c.fps}${keys}`, undefined,
        where.before);
      await waitFor(page, () => window.readmeIntro.state === "ended");
      assert.equal(await page.evaluate(() => window.readmeIntroPage.program), where.program);
      const reference = `${references[c.name]}frame-${String(c.frame).padStart(6, "0")}.png`;
      const differing = differingBytes(pngPixels(reference), await canvasPixels(page));
      assert.equal(differing, 0, `${differing} bytes differ from ${reference}`);
      assert.equal(await page.evaluate(() => window.readmeIntro.page), c.page);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  }
}
