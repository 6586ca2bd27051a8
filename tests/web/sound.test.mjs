// The page's sound as browsers let it play: only after the viewer's first
// gesture where the browser asks for one, through an audio session that plays
// back where there is one (iPhone's Safari), and again after a call or the
// lock screen has interrupted it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, needs, open, serve, waitFor } from "./web_page.mjs";

let server;
let browser;

before(async () => {
  server = await serve({ "/": process.env.INTRO_SITE });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const played = page => page.evaluate(() => window.readmeIntro.audioFramesPlayed);
const hint = page => page.evaluate(() => (document.getElementById("hint").hidden ? "" :
  document.getElementById("hint").textContent));

// Waits for n of the page's animation frames.
const animationFrames = n => new Promise(resolve => {
  let frames = 0;
  const step = () => (++frames === n ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
});

async function clickFrame(page) {
  const box = await page.evaluate(() => {
    const frame = document.getElementById("frame").getBoundingClientRect();
    return { x: frame.left + frame.width / 2, y: frame.top + frame.height / 2 };
  });
  await page.click(box.x, box.y);
}

test("where the browser asks for a gesture, the sound starts on the first click and not before", needs("soundGesture"), async () => {
  const gesture = await launch({ gesture: true });
  try {
    const page = await open(gesture, `${server.url}/index.html`);
    await waitFor(page, () => window.readmeIntro.state === "running");
    await waitFor(page, () => window.readmeIntroPage.audio.context !== null);
    // Half a second of the program's frames, each of which would play what
    // the page asks for.
    await page.evaluate(animationFrames, 30);
    assert.notEqual(await page.evaluate(() => window.readmeIntroPage.audio.context.state), "running");
    assert.equal(await played(page), 0, "nothing plays before the gesture");
    assert.equal(await hint(page), "Press a key or click for sound");
    await clickFrame(page);
    await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 4410);
    assert.equal(await hint(page), "", "the line goes once the sound plays");
    assert.equal(await page.evaluate(() => window.readmeIntro.page), 1, "a click in the middle turns nothing");
    assert.deepEqual(await page.errors(), []);
    await page.close();
  } finally {
    await gesture.close();
  }
});

test("where the browser has an audio session, the page's plays back, so that the ringer switch does not mute it", async () => {
  const page = await open(browser, `${server.url}/index.html`, undefined, () => {
    Object.defineProperty(navigator, "audioSession", { value: { type: "auto" }, configurable: true });
  });
  await waitFor(page, () => window.readmeIntroPage.audio.context !== null);
  assert.equal(await page.evaluate(() => navigator.audioSession.type), "playback");
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 4410);
  await page.close();
});

test("sound a call or the lock screen interrupted resumes on the next click, and when the page is shown again", async () => {
  // A context that can be made to report "interrupted" as iPhone's Safari
  // does, until it is resumed.
  const page = await open(browser, `${server.url}/index.html`, undefined, () => {
    window.AudioContext = class extends window.AudioContext {
      constructor(options) {
        super(options);
        this.interrupted = false;
        window.interruptSound = () => {
          this.interrupted = true;
          this.dispatchEvent(new Event("statechange"));
        };
      }

      get state() {
        return this.interrupted ? "interrupted" : super.state;
      }

      resume() {
        const was = this.interrupted;
        this.interrupted = false;
        return super.resume().then(() => was && this.dispatchEvent(new Event("statechange")));
      }
    };
  });
  await waitFor(page, () => window.readmeIntro.audioFramesPlayed > 4410);
  const resumed = [
    ["the next click", clickFrame],
    ["the page shown again", p => p.evaluate(() => document.dispatchEvent(new Event("visibilitychange")))],
  ];
  for (const [name, resume] of resumed) {
    await page.evaluate(() => window.interruptSound());
    await waitFor(page, () => window.readmeIntroPage.audio.context.state === "interrupted");
    await waitFor(page, () => !document.getElementById("hint").hidden);
    assert.equal(await hint(page), "Press a key or click for sound", `interrupted, before ${name}`);
    await resume(page);
    await waitFor(page, () => window.readmeIntroPage.audio.context.state === "running");
    const before = await played(page);
    await waitFor(page, before => window.readmeIntro.audioFramesPlayed > before + 4410, before);
    assert.equal(await hint(page), "", `the line goes after ${name}`);
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});
