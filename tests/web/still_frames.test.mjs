// ?frame=K composes frame K as the native program's --capture does: the same
// clock, keys, FreeType, fonts and arithmetic give the same pixels.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { canvasPixels, differingBytes, launch, nativeCapture, open, pngPixels, serve, waitFor } from "./web_page.mjs";

const CASES = [
  { name: "the first frame", frame: 0, fps: 60, keys: "", page: 1 },
  { name: "mid fade, turned at 0.5 s", frame: 35, fps: 60, keys: "0.5:Right", page: 2 },
  { name: "page 3 after turns both ways, at 25 fps", frame: 80, fps: 25, keys: "0.4:Right,1:Right,2:Left,2.5:Right", page: 3 },
];

let server;
let browser;
const references = {};

before(async () => {
  for (const c of CASES)
    references[c.name] = nativeCapture(((c.frame + 1) / c.fps).toFixed(9), c.fps, c.keys);
  server = await serve({ "/": process.env.INTRO_SITE });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

for (const c of CASES) {
  test(`a still frame equals the native capture's: ${c.name}`, async () => {
    const keys = c.keys ? `&keys=${encodeURIComponent(c.keys)}` : "";
    const page = await open(browser, `${server.url}/index.html?frame=${c.frame}&fps=${c.fps}${keys}`);
    await waitFor(page, () => window.readmeIntro.state === "ended");
    const reference = `${references[c.name]}frame-${String(c.frame).padStart(6, "0")}.png`;
    const differing = differingBytes(await pngPixels(page, reference), await canvasPixels(page));
    assert.equal(differing, 0, `${differing} bytes differ from ${reference}`);
    assert.equal(await page.evaluate(() => window.readmeIntro.page), c.page);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}
