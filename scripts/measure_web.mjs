// The page's own figures, for scripts/measure_web.sh: time to the first frame
// of the site's page and of the player packed with the sample release and
// opened from disk, and the time per frame of the page's main thread and of
// the program's worker, in headless Chromium.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

import { launch, open, serve, waitFor } from "../tests/web/web_page.mjs";

const LOADS = Number(process.env.LOADS || 20);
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
    await page.puppeteer.waitForFunction(() => window.readmeIntro.state === "running",
      { polling: "raf", timeout: 30000 });
    const ms = await page.evaluate(() => performance.now());
    times.push(ms);
    console.log(`load ${i + 1}: ${ms.toFixed(1)} ms`);
    await page.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first frame: fastest ${times[0].toFixed(1)} ms, median ${times[LOADS >> 1].toFixed(1)} ms, ` +
    `slowest ${times[LOADS - 1].toFixed(1)} ms (${LOADS} loads)`);
}

if (LOADS > 0) {
  await firstFrames("the site", `${server.url}/index.html`);
  await firstFrames("the packed player from disk", pathToFileURL(packed).href);
}
rmSync(work, { recursive: true });

// The live page over 10 s from 3 s into the run, a page turn at 5 s, with
// the processor throttled rate x (about a phone's at 4 to 6): frames a
// second, the time per frame of the main thread and of the program's worker
// (every task between one of the page's animation frames and the next, from
// a trace: the median and the 90th percentile), and how often the queued
// sound ran dry. Chromium throttles the page's main thread itself; its
// throttling does not reach a worker, so the worker's thread is slowed for
// real, in a cgroup v1 cpu group of its own that gives it 1 ms of a core in
// every rate ms (where the machine has one and this may write to it). The
// frames a second are those the program composed. A model of the worker's
// frames is given beside them: each frame waits for as many whole vsyncs as
// rate times its time on the processor needs.
// inPage: the program in the page itself, as where a canvas cannot go to a
// worker; viewport: the page's, 800 x 600 CSS pixels at 1x unless given.
const CGROUP = "/sys/fs/cgroup/cpu";

// The program's worker: the thread of a renderer named for a dedicated
// worker that ran the most over half a second, as PROCESS/TID.
async function workerThread() {
  const threads = () => readdirSync("/proc").filter(pid => /^\d+$/.test(pid)).flatMap(pid => {
    try {
      return readdirSync(`/proc/${pid}/task`).filter(tid =>
        readFileSync(`/proc/${pid}/task/${tid}/comm`, "utf8").startsWith("DedicatedWorker"))
        .map(tid => `${pid}/${tid}`);
    } catch (e) {
      return [];
    }
  });
  // Clock ticks on the processor, user and system.
  const ticks = thread => {
    try {
      const fields = readFileSync(`/proc/${thread.split("/")[0]}/task/${thread.split("/")[1]}/stat`, "utf8")
        .replace(/^.*\) /, "").split(" ");
      return Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      return 0;
    }
  };
  const before = new Map(threads().map(t => [t, ticks(t)]));
  await new Promise(resolve => setTimeout(resolve, 500));
  let best = null;
  for (const [thread, was] of before)
    if (!best || ticks(thread) - was > best.ran)
      best = { thread, ran: ticks(thread) - was };
  return best && best.thread;
}

// Slows the thread (PROCESS/TID) to 1 / rate of a core; returns what undoes
// it, or null where there is no cgroup to do it in.
function throttleThread(thread, rate) {
  const group = `${CGROUP}/readme-intro-measure-${process.pid}`;
  try {
    mkdirSync(group);
    writeFileSync(`${group}/cpu.cfs_period_us`, String(1000 * rate));
    writeFileSync(`${group}/cpu.cfs_quota_us`, "1000");
    writeFileSync(`${group}/tasks`, thread.split("/")[1]);
  } catch (e) {
    console.log(`(the worker is not throttled: ${e.message})`);
    try {
      rmdirSync(group);
    } catch (ignored) {
      // There was none.
    }
    return null;
  }
  return () => {
    try {
      writeFileSync(`${CGROUP}/tasks`, thread.split("/")[1]);
    } catch (e) {
      // The thread has ended with its page.
    }
    rmdirSync(group);
  };
}

async function framePace(rate, inPage, viewport = undefined) {
  const before = inPage ? () => delete HTMLCanvasElement.prototype.transferControlToOffscreen : null;
  const page = await open(browser, `${server.url}/index.html`, viewport, before);
  await waitFor(page, () => window.readmeIntro.state === "running");
  const cdp = await page.puppeteer.target().createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  let unthrottle = null;
  let throttled = inPage || rate === 1 ? "" : " (the worker not throttled)";
  if (!inPage && rate > 1) {
    const thread = await workerThread();
    unthrottle = thread && throttleThread(thread, rate);
    if (unthrottle)
      throttled = ` (the worker throttled in a cgroup)`;
  }
  await new Promise(resolve => setTimeout(resolve, 3000));
  const gapsBefore = await page.evaluate(() => window.readmeIntroPage.audio.gaps);
  const trace = join(mkdtempSync(join(tmpdir(), "intro-trace-")), "trace.json");
  await page.puppeteer.tracing.start({ path: trace,
    categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
  const composedFrom = await page.evaluate(() => [window.readmeIntroPage.framesComposed, performance.now()]);
  await new Promise(resolve => setTimeout(resolve, 2000));
  await page.press("ArrowRight");
  await new Promise(resolve => setTimeout(resolve, 8000));
  const composedTo = await page.evaluate(() => [window.readmeIntroPage.framesComposed, performance.now()]);
  await page.puppeteer.tracing.stop();
  const gaps = (await page.evaluate(() => window.readmeIntroPage.audio.gaps)) - gapsBefore;
  if (unthrottle)
    unthrottle();
  await page.close();

  const events = JSON.parse(readFileSync(trace, "utf8")).traceEvents;
  rmSync(dirname(trace), { recursive: true });
  // The page's main thread: the renderer's that ran the most animation
  // frames (a closed page's renderer may be in the trace too); the worker,
  // its process's dedicated worker.
  const threads = events.filter(e => e.name === "thread_name" &&
    ["CrRendererMain", "DedicatedWorker thread"].includes(e.args.name));
  const on = thread => e => e.pid === thread.pid && e.tid === thread.tid;
  const frameCount = t => events.filter(e => on(t)(e) && e.name === "FireAnimationFrame").length;
  const main = threads.filter(t => t.args.name === "CrRendererMain")
    .reduce((best, t) => (frameCount(t) > frameCount(best) ? t : best));
  const worker = threads.find(t => t.pid === main.pid && t.args.name === "DedicatedWorker thread");
  const frames = events.filter(e => on(main)(e) && e.name === "FireAnimationFrame" && e.ph === "X")
    .map(e => e.ts).sort((x, y) => x - y);
  // A thread's busy time between each frame and the next, sorted: from the
  // clock (dur) or on the processor (tdur, where the trace has it).
  const busy = (thread, time = "dur") => {
    const tasks = events.filter(e => on(thread)(e) && e.name === "RunTask" && e.ph === "X");
    return frames.slice(0, -1).map((start, i) => tasks
      .filter(t => t.ts >= start && t.ts < frames[i + 1]).reduce((sum, t) => sum + (t[time] ?? t.dur), 0) / 1000)
      .sort((x, y) => x - y);
  };
  const at = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const composed = (composedTo[0] - composedFrom[0]) * 1000 / (composedTo[1] - composedFrom[1]);
  const shown = (frames.length - 1) * 1e6 / (frames[frames.length - 1] - frames[0]);
  const mainBusy = busy(main);
  let line = `${rate}x: ${composed.toFixed(1)} frames a second composed${throttled}, ${shown.toFixed(1)} of the ` +
    `page's animation frames; main thread a frame: median ${at(mainBusy, 0.5).toFixed(2)} ms, 90th percentile ` +
    `${at(mainBusy, 0.9).toFixed(2)} ms`;
  if (!inPage && worker) {
    const workerBusy = busy(worker);
    const workerCpu = busy(worker, "tdur");
    const slower = times => (60 * times.length /
      times.reduce((sum, ms) => sum + Math.max(1, Math.ceil(rate * ms * 60 / 1000)), 0)).toFixed(1);
    line += `; worker a frame: median ${at(workerBusy, 0.5).toFixed(2)} ms, 90th percentile ` +
      `${at(workerBusy, 0.9).toFixed(2)} ms; on the processor: median ${at(workerCpu, 0.5).toFixed(2)} ms, ` +
      `90th percentile ${at(workerCpu, 0.9).toFixed(2)} ms, 97th ${at(workerCpu, 0.97).toFixed(2)} ms ` +
      `(the model of a core ${rate}x slower: ${slower(workerCpu)} frames a second)`;
  }
  console.log(`${line}; the sound ran dry ${gaps} times`);
}

console.log("== the live page over 10 s with a page turn: frames a second, time a frame, sound gaps");
for (const inPage of (process.env.WHERE || "worker page").split(" ").map(where => where === "page")) {
  console.log(inPage ? "-- the program in the page (no canvas for a worker)" : "-- the program in a worker");
  for (const rate of (process.env.RATES || "1 4 6").split(" ").map(Number))
    await framePace(rate, inPage);
}
// A phone's screen, where the frame is scaled sharp bilinear.
console.log("-- the program in a worker, on a phone's screen (844 x 390 CSS px at 3x)");
await framePace(1, false, { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await browser.close();
server.close();
