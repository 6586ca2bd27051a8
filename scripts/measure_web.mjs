// The page's own figures, for scripts/measure_web.sh: time to the first frame
// of the site's page and of the player packed with the sample release and
// opened from disk, and main-thread time per frame, in headless Chromium.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

import { launch, open, serve, waitFor } from "../tests/web/web_page.mjs";

const LOADS = 20;
const server = await serve({ "/": process.env.INTRO_SITE });
const browser = await launch();

// The player packed with the sample release by readme-intro --pack.
const work = mkdtempSync(join(tmpdir(), "intro-measure-"));
const packed = join(work, "packed.html");
execFileSync(process.env.INTRO_NATIVE_BINARY, ["--pack", packed, process.env.INTRO_DATA], {
  env: { ...process.env, READMEINTRO_PLAYERS: dirname(process.env.INTRO_PLAYER) }, stdio: "ignore",
});
console.log(`== the player packed with the sample release: ${statSync(packed).size} bytes, ` +
  `${gzipSync(readFileSync(packed), { level: 9 }).length} gzipped (-9)`);

async function firstFrames(name, url) {
  console.log(`== ${name}: time from navigation to the first frame`);
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await open(browser, url);
    // Checked every animation frame, not every 50 ms as waitFor does, so that
    // the time read comes close after the first frame.
    await page.waitForFunction(() => window.readmeIntro.state === "running", { polling: "raf", timeout: 30000 });
    const ms = await page.evaluate(() => performance.now());
    times.push(ms);
    console.log(`load ${i + 1}: ${ms.toFixed(1)} ms`);
    await page.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first frame: fastest ${times[0].toFixed(1)} ms, median ${times[LOADS >> 1].toFixed(1)} ms, ` +
    `slowest ${times[LOADS - 1].toFixed(1)} ms (${LOADS} loads)`);
}

await firstFrames("the site", `${server.url}/index.html`);
await firstFrames("the packed player from disk", pathToFileURL(packed).href);
rmSync(work, { recursive: true });

console.log("== main-thread time per frame, 10 s from 3 s into the run");
const page = await open(browser, `${server.url}/index.html`);
await waitFor(page, () => window.readmeIntro.state === "running");
await page.evaluate(() => {
  window.framesCounted = 0;
  const count = () => {
    window.framesCounted++;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
});
await new Promise(resolve => setTimeout(resolve, 3000));
const before = await page.metrics();
const framesBefore = await page.evaluate(() => window.framesCounted);
await new Promise(resolve => setTimeout(resolve, 10000));
const after = await page.metrics();
const frames = (await page.evaluate(() => window.framesCounted)) - framesBefore;
const busy = after.TaskDuration - before.TaskDuration;
const script = after.ScriptDuration - before.ScriptDuration;
console.log(`frames: ${frames} in 10 s; main thread busy ${(1000 * busy / frames).toFixed(2)} ms a frame ` +
  `(script ${(1000 * script / frames).toFixed(2)} ms), ${(100 * busy / 10).toFixed(1)}% of one core`);
await browser.close();
server.close();
