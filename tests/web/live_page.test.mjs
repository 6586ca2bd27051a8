// The live page, as a viewer has it: the presentation runs at once, keys turn
// the page, the module plays through Web Audio, Escape ends it, and broken
// files leave their parts empty.
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { AMBER, canvasPixels, count, launch, open, serve, waitFor } from "./web_page.mjs";

// The indicator's thin green glyphs blend with their black box: green with
// no red or blue.
const GREEN = ([r, g, b]) => r === 0 && b === 0 && g >= 128;
const BLACK = ([r, g, b]) => r === 0 && g === 0 && b === 0;

let server;
let browser;

before(async () => {
  // A release whose picture and module are broken, beside a good readme.
  const broken = mkdtempSync(join(tmpdir(), "intro-web-broken-"));
  copyFileSync(join(process.env.INTRO_DATA, "pelgar2.txt"), join(broken, "pelgar2.txt"));
  writeFileSync(join(broken, "artwork.png"), readFileSync(join(process.env.INTRO_DATA, "artwork.png")).subarray(0, 3000));
  writeFileSync(join(broken, "chiptune2.it"), readFileSync(join(process.env.INTRO_DATA, "chiptune2.it")).subarray(0, 100));
  // The site with its program's wasm missing.
  const wasmless = mkdtempSync(join(tmpdir(), "intro-web-wasmless-"));
  for (const name of ["index.html", "readme-intro.js", "readme-intro.data"])
    copyFileSync(join(process.env.INTRO_SITE, name), join(wasmless, name));
  server = await serve({ "/broken/": broken, "/wasmless/": wasmless, "/": process.env.INTRO_SITE });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Waits for n of the page's animation frames.
const animationFrames = n => new Promise(resolve => {
  let frames = 0;
  const step = () => (++frames === n ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
});

// The program runs in a worker that draws through an OffscreenCanvas; where
// the browser cannot hand a canvas to a worker, in the page itself.
const WHERE = [
  { name: "in a worker", inPage: false },
  { name: "in the page, where a canvas cannot go to a worker", inPage: true,
    before: () => delete HTMLCanvasElement.prototype.transferControlToOffscreen },
];

for (const where of WHERE) test(`${where.name}, the page shows the presentation, turns it with the keys, plays the module and ends on Escape`, async () => {
  const page = await open(browser, `${server.url}/index.html`, undefined, where.before);
  await waitFor(page, () => window.readmeIntro.state === "running");
  // The program's side of the page is the page's own only where it runs there.
  assert.equal(await page.evaluate(() => "readmeIntroProgram" in window), where.inPage);
  let pixels = await canvasPixels(page);
  assert.ok(count(pixels, AMBER, { left: 32, top: 100, right: 607, bottom: 435 }) > 1000, "amber text on the page");
  assert.ok(count(pixels, GREEN, { left: 453, top: 456, right: 640, bottom: 480 }) > 20, "the indicator");
  assert.equal(await page.evaluate(() => window.readmeIntro.page), 1);

  await page.press("ArrowRight");
  await waitFor(page, () => window.readmeIntro.page === 2);
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 44100);

  await page.press("Escape");
  await waitFor(page, () => window.readmeIntro.state === "ended");
  pixels = await canvasPixels(page);
  assert.equal(count(pixels, BLACK), 640 * 480, "the canvas goes black");
  // A running program tops the sound up at every animation frame; ten of
  // them pass with nothing more played.
  const played = await page.evaluate(() => window.readmeIntro.audioFramesPlayed);
  await page.evaluate(animationFrames, 10);
  assert.equal(await page.evaluate(() => window.readmeIntro.audioFramesPlayed), played, "the music stops");
  assert.equal(await page.evaluate(() => document.getElementById("hint").hidden), true,
    "an ended page invites to no sound");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("the program composes no more frames than the page has animation frames", async t => {
  const page = await open(browser, `${server.url}/index.html`);
  await waitFor(page, () => window.readmeIntro.state === "running");
  // Over 10 s, by the page's clock: its animation frames, and the frames the
  // program composed meanwhile.
  const [frames, composed, seconds] = await page.evaluate(() => new Promise(resolve => {
    const start = performance.now();
    const composedBefore = window.readmeIntroPage.framesComposed;
    let frames = 0;
    const step = now => {
      frames++;
      if (now - start < 10000)
        requestAnimationFrame(step);
      else
        resolve([frames, window.readmeIntroPage.framesComposed - composedBefore, (now - start) / 1000]);
    };
    requestAnimationFrame(step);
  }));
  t.diagnostic(`the page's animation frames ${(frames / seconds).toFixed(1)} a second, ` +
    `the program's ${(composed / seconds).toFixed(1)}`);
  assert.ok(composed > 0, "the program composes frames");
  assert.ok(composed <= frames + 1, `${composed} frames composed in ${frames} of the page's`);
  await page.close();
});

test("a broken picture and a broken module leave their parts empty", async () => {
  const page = await open(browser, `${server.url}/index.html?release=broken/`);
  await waitFor(page, () => window.readmeIntro.state === "running");
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 4410);
  const pixels = await canvasPixels(page);
  assert.ok(count(pixels, AMBER) > 1000, "the readme still shows");
  // Outside the text, the indicator and the fractal, only black: no picture.
  assert.equal(count(pixels, BLACK, { left: 130, top: 440, right: 440, bottom: 480 }), 310 * 40);
  const silent = await page.evaluate(() => window.readmeIntroPage.audio.context !== null);
  assert.ok(silent, "the sound device is open and plays silence");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("a program that cannot start in its worker says so on the page", async () => {
  const page = await open(browser, `${server.url}/wasmless/index.html?release=../`);
  await waitFor(page, () => document.getElementById("notice").textContent.startsWith("the program stopped"));
  assert.equal(await page.evaluate(() => window.readmeIntro.state), "loading");
  assert.ok((await page.errors()).some(error => error.startsWith("readme-intro: ")), "and on the console");
  await page.close();
});
