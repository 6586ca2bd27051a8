// The page in every viewer's hands: a phone's touches and full screen, a
// frame whose every pixel is the same size at any device pixel ratio, the
// readme as text that find, selection and screen readers reach, the sound
// line, and a page embedded in another.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { execFileSync } from "node:child_process";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";

import { decodePng, ENGINE, launch, nativeCapture, needs, open, pngPixels, serve, waitFor } from "./web_page.mjs";

let server;
let browser;

// Windows-1252 text as Unicode: Latin-1 but for 0x80 to 0x9F (Node's
// TextDecoder takes that label for Latin-1).
const CP1252 = "\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f" +
  "\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";
const windows1252 = bytes => Array.from(bytes, b => (b >= 0x80 && b < 0xa0 ? CP1252[b - 0x80] : String.fromCharCode(b)))
  .join("");

// The sample readme's lines, and the three pages of 19 they make.
const LINES = windows1252(readFileSync(join(process.env.INTRO_DATA, "pelgar2.txt"))).split(/\r?\n/);
const PAGES = [0, 1, 2].map(p => LINES.slice(19 * p, 19 * (p + 1)));

// A word of page p that no other page holds.
function wordOnlyOn(p) {
  const elsewhere = new Set(PAGES.filter((_, q) => q !== p).join(" ").split(/\W+/));
  return PAGES[p].join(" ").split(/\W+/).find(word => word.length > 6 && !elsewhere.has(word));
}

before(async () => {
  // Host pages taller than the screen, one with the site in a frame, one with
  // the sample packed into one page by readme-intro --pack.
  const host = mkdtempSync(join(tmpdir(), "intro-web-host-"));
  execFileSync(process.env.INTRO_NATIVE_BINARY, ["--pack", join(host, "packed.html"), process.env.INTRO_DATA], {
    env: { ...process.env, READMEINTRO_PLAYERS: dirname(process.env.INTRO_PLAYER) }, stdio: "ignore",
  });
  for (const [name, framed] of [["index.html", "/site/index.html"], ["packed-host.html", "/host/packed.html"]])
    writeFileSync(join(host, name),
      `<!doctype html><body style="height:4000px;margin:0">` +
      `<iframe src="${framed}" width="660" height="520" style="border:0" allow="fullscreen; autoplay"></iframe>`);
  server = await serve({ "/site/": process.env.INTRO_SITE, "/host/": host, "/": process.env.INTRO_SITE });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function swipe(page, from, to) {
  const touchscreen = page.puppeteer.touchscreen;
  await touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 5; i++)
    await touchscreen.touchMove(from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5);
  await touchscreen.touchEnd();
}

// Taps at point, each touched at its time (seconds after the first) and lifted
// 40 ms later. The time stamps are given with the touches, so that the page
// judges the taps' pace by them, however late a busy machine delivers each;
// they may run ahead of the clock, and a later call's start a second after
// the last of them.
async function tapsAt(page, point, times = [0]) {
  const cdp = await page.puppeteer.target().createCDPSession();
  const now = (await page.evaluate(() => performance.timeOrigin + performance.now())) / 1000;
  const start = Math.max(now, page.touchedUntil ?? 0);
  page.touchedUntil = start + times[times.length - 1] + 1;
  for (const at of times) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point], timestamp: start + at });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [], timestamp: start + at + 0.04 });
  }
  await cdp.detach();
}

// The frame's box in CSS pixels, once the program has placed it for the page
// as it is now: centred in the room the lines under it leave. Until it
// answers the page's size it lies at the top left, where a tap aimed at its
// middle would land in its left third; and a line that comes or goes (the
// sound's, as it starts) moves it.
async function frameBox(page) {
  await waitFor(page, () => {
    const line = id => {
      const element = document.getElementById(id);
      return element.hidden || !element.textContent ? 0 : element.offsetHeight;
    };
    const stage = document.getElementById("stage").getBoundingClientRect();
    const box = document.getElementById("frame").getBoundingClientRect();
    const room = stage.height - line("hint") - line("notice");
    return box.width > 0 && (box.left > 0 || box.top > 0) && Math.abs(box.left - (stage.width - box.width) / 2) <= 1 &&
      Math.abs(box.top - (room - box.height) / 2) <= 1;
  });
  return page.evaluate(() => {
    const box = document.getElementById("frame").getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// The frame's box once the program has placed it at want (x, y, width and
// height in device pixels), for it answers the page's new size a moment
// later; in device pixels.
const inDevicePixels = () => {
  const box = document.getElementById("frame").getBoundingClientRect();
  return [box.left, box.top, box.width, box.height].map(v => Math.round(v * window.devicePixelRatio));
};
async function frameBoxOnceAt(page, want) {
  await waitFor(page, `(${inDevicePixels})().join() === "${want.join()}"`).catch(() => {});
  return page.evaluate(inDevicePixels);
}

test("on a phone, a swipe left and a tap on the right third turn forward, a swipe right goes back, and the browser stays", needs("touch"), async () => {
  const page = await open(browser, `${server.url}/index.html`, PHONE);
  await waitFor(page, () => window.readmeIntro.state === "running");
  const url = await page.url();
  const box = await frameBox(page);
  const middle = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  const turnedTo = async (number, why) => {
    await waitFor(page, n => window.readmeIntro.page === n, number);
    assert.equal(await page.evaluate(() => window.readmeIntro.page), number, why);
  };

  await swipe(page, { x: middle.x + 120, y: middle.y }, { x: middle.x - 120, y: middle.y + 10 });
  await turnedTo(2, "a swipe left turns forward");
  await tapsAt(page, { x: box.left + box.width * 0.9, y: middle.y });
  await turnedTo(3, "a tap on the right third turns forward");
  await swipe(page, { x: middle.x - 120, y: middle.y }, { x: middle.x + 120, y: middle.y });
  await turnedTo(2, "a swipe right goes back");
  await tapsAt(page, { x: box.left + box.width * 0.1, y: middle.y });
  await turnedTo(1, "a tap on the left third goes back");

  assert.equal(await page.url(), url, "the swipes navigated nowhere");
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]), [0, 0, 1]);
  assert.equal(await page.evaluate(() => document.getElementById("hint").hidden), true,
    "the line goes once the sound plays and the page was turned");
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("on a phone the line says how to start the sound and turn the page, and a tap on it turns the sound off and on", needs("touch"), async () => {
  const gesture = await launch({ gesture: true });
  try {
    const page = await open(gesture, `${server.url}/index.html`, PHONE);
    await waitFor(page, () => window.readmeIntro.state === "running");
    const hint = () => page.evaluate(() => {
      const line = document.getElementById("hint");
      return line.hidden ? "" : line.textContent;
    });
    // As a phone has it before the first touch, whatever this browser allows.
    await page.evaluate(() => window.readmeIntroPage.audio.context.suspend());
    await waitFor(page, () => document.getElementById("hint").textContent.startsWith("Tap"));
    assert.equal(await hint(), "Tap for sound · swipe to turn the page");
    const box = await frameBox(page);
    await tapsAt(page, { x: box.left + box.width / 2, y: box.top + box.height / 2 });
    await waitFor(page, () => window.readmeIntroPage.audio.context.state === "running");
    await waitFor(page, () => document.getElementById("hint").textContent === "Swipe to turn the page");

    const line = await page.evaluate(() => {
      const box = document.getElementById("hint").getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await tapsAt(page, line);
    await waitFor(page, () => document.getElementById("hint").textContent.startsWith("Sound off"));
    const played = await page.evaluate(() => window.readmeIntro.audioFramesPlayed);
    await page.evaluate(() => new Promise(resolve => {
      let frames = 0;
      const step = () => (++frames === 10 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    assert.equal(await page.evaluate(() => window.readmeIntro.audioFramesPlayed), played, "no sound while off");
    await tapsAt(page, line);
    await waitFor(page, played => window.readmeIntro.audioFramesPlayed > played + 4410, played);
    assert.deepEqual(await page.errors(), []);
    await page.close();
  } finally {
    await gesture.close();
  }
});

test("where the Fullscreen API is missing, a double tap shows the frame alone on the whole viewport and back", needs("touch"), async () => {
  const page = await gestureless(PHONE);
  await waitFor(page, () => window.readmeIntro.state === "running");
  const before = await page.evaluate(inDevicePixels);
  const whole = expectedPlace(PHONE.width, PHONE.height, PHONE.deviceScaleFactor);
  const box = await frameBox(page);
  const middle = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  // Taps 0.5 s apart are single taps; the last two, 0.15 s apart, a double
  // tap: one switch in all.
  await tapsAt(page, middle, [0, 0.5, 1, 1.15]);
  await waitFor(page, () => document.body.classList.contains("viewport"));
  const full = await frameBoxOnceAt(page, [whole.x, whole.y, whole.w, whole.h]);
  assert.deepEqual(full, [whole.x, whole.y, whole.w, whole.h], "placed in the whole viewport, the lines' room too");
  assert.equal(await page.evaluate(() => window.readmeIntro.page), 1, "a double tap in the middle turns nothing");
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("hint")).display), "none");
  await tapsAt(page, middle, [0, 0.15]);
  await waitFor(page, () => !document.body.classList.contains("viewport"));
  assert.deepEqual(await frameBoxOnceAt(page, before), before);
  await page.close();
});

// A page whose browser has no Fullscreen API, as iPhone's Safari.
async function gestureless(viewport) {
  return open(browser, `${server.url}/index.html`, viewport, () => {
    delete Element.prototype.requestFullscreen;
  });
}

// Where the frame must go, worked out here from the rule: in device pixels,
// the largest whole multiple N of 640 x 480 that fits, if it is at least
// three quarters as wide as the largest 4:3 rectangle that fits; else that
// rectangle, from the frame repeated to N + 1 and smoothed.
function expectedPlace(cssWidth, cssHeight, ratio) {
  const width = Math.floor(cssWidth * ratio);
  const height = Math.floor(cssHeight * ratio);
  const fit = width * 480 <= height * 640
    ? { w: width, h: Math.floor(width * 480 / 640) }
    : { w: Math.floor(height * 640 / 480), h: height };
  const n = Math.min(Math.floor(width / 640), Math.floor(height / 480));
  const whole = n >= 1 && 4 * n * 640 >= 3 * fit.w;
  const w = whole ? 640 * n : fit.w;
  const h = whole ? 480 * n : fit.h;
  return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h, whole, repeat: whole ? n : n + 1 };
}

// The frame repeated to repeat x its size, then bilinear down (or up) to
// w x h, as pixel centres map: the sharp-bilinear picture, each channel with
// the range of the four pixels it is weighed from.
function sharpBilinear(rgba, repeat, w, h) {
  const bw = 640 * repeat;
  const bh = 480 * repeat;
  const at = (x, y, c) => rgba[(Math.floor(y / repeat) * 640 + Math.floor(x / repeat)) * 4 + c];
  const out = new Array(w * h * 3);
  for (let j = 0; j < h; j++) {
    const v = Math.min(Math.max((j + 0.5) * bh / h - 0.5, 0), bh - 1);
    const y0 = Math.floor(v);
    const y1 = Math.min(y0 + 1, bh - 1);
    const fy = v - y0;
    for (let i = 0; i < w; i++) {
      const u = Math.min(Math.max((i + 0.5) * bw / w - 0.5, 0), bw - 1);
      const x0 = Math.floor(u);
      const x1 = Math.min(x0 + 1, bw - 1);
      const fx = u - x0;
      for (let c = 0; c < 3; c++) {
        const four = [at(x0, y0, c), at(x1, y0, c), at(x0, y1, c), at(x1, y1, c)];
        const top = four[0] * (1 - fx) + four[1] * fx;
        const bottom = four[2] * (1 - fx) + four[3] * fx;
        out[(j * w + i) * 3 + c] = [top * (1 - fy) + bottom * fy, Math.max(...four) - Math.min(...four)];
      }
    }
  }
  return out;
}

test("at every device pixel ratio each frame pixel is an N x N block, or the frame is its sharp-bilinear picture", async () => {
  const frame0 = nativeCapture(0.02, 50) + "frame-000000.png";
  // Where the engine cannot set a ratio, at the screen's own, 1.
  const cases = [
    [1, 1920, 950], [1, 800, 600], [1.25, 1536, 864], [1.25, 700, 500], [1.5, 1280, 720], [1.5, 900, 700],
    [2, 1000, 800], [2, 500, 400], [3, 844, 390], [3, 390, 844],
  ].filter(([ratio]) => ratio === 1 || !("deviceScale" in ENGINE.lacks));
  // The browser's bilinear filter weighs in sixteenths: a channel may be off
  // by an eighth of its 2 x 2 neighbourhood's range, and one level more.
  // Nearest-neighbour would be off by half the range.
  for (const [ratio, width, height] of cases) {
    const name = `${width} x ${height} CSS px at ${ratio}`;
    const page = await open(browser, `${server.url}/index.html?frame=0&fps=50`,
      { width, height, deviceScaleFactor: ratio });
    await waitFor(page, () => window.readmeIntro.state === "ended");
    const source = pngPixels(frame0);
    const want = expectedPlace(width, height, ratio);
    const reference = want.whole ? null : sharpBilinear(source, want.repeat, want.w, want.h);
    // How far the frame on the screen is from what it must be: 0 for every
    // pixel an exact block; else beyond the filter's eighth. The page may
    // show a frame placed for an earlier size of its window for a moment
    // (the engine's compositor shows the view a while after it is drawn), so
    // the screen is read again until it is right or the deadline has passed.
    const offBy = shot => {
      const pixel = (x, y) => shot.data.slice((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3);
      let worst = 0;
      if (want.whole) {
        for (let y = 0; y < want.h; y++)
          for (let x = 0; x < want.w; x++) {
            const got = pixel(want.x + x, want.y + y);
            const from = (Math.floor(y / want.repeat) * 640 + Math.floor(x / want.repeat)) * 4;
            for (let c = 0; c < 3; c++)
              worst = Math.max(worst, Math.abs(got[c] - source[from + c]));
          }
        return worst;
      }
      for (let y = 0; y < want.h; y++)
        for (let x = 0; x < want.w; x++) {
          const got = pixel(want.x + x, want.y + y);
          for (let c = 0; c < 3; c++) {
            const [value, range] = reference[(y * want.w + x) * 3 + c];
            worst = Math.max(worst, Math.abs(got[c] - value) - range / 8);
          }
        }
      return worst;
    };
    const allowed = want.whole ? 0 : 1;
    let shot;
    let worst;
    for (const until = Date.now() + 30000; ;) {
      shot = decodePng(await page.screenshot());
      worst = offBy(shot);
      if (worst <= allowed || Date.now() > until)
        break;
      await new Promise(resolve => setTimeout(resolve, 200));
    }
    const pixel = (x, y) => shot.data.slice((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3);
    if (want.whole)
      assert.equal(worst, 0, `${name}: every pixel an exact ${want.repeat} x ${want.repeat} block`);
    else
      assert.ok(worst <= 1, `${name}: sharp bilinear from ${want.repeat}x, off by ${worst} beyond the filter's eighth`);
    // Black around it, and nothing of the frame beyond its place.
    for (const [x, y] of [[want.x - 1, want.y + 5], [want.x + want.w, want.y + 5], [want.x + 5, want.y + want.h]])
      if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
        assert.deepEqual(Array.from(pixel(x, y)), [0, 0, 0], `${name}: black at ${x},${y}`);
    await page.close();
  }
});

test("the readme is text: find lands on its words, a selection copies a line, and each page is a live region", async () => {
  const page = await open(browser, `${server.url}/index.html`, { width: 800, height: 600 });
  await waitFor(page, () => window.readmeIntro.state === "running");
  await waitFor(page, () => document.getElementById("text").children.length > 0);
  // The spans lie where the frame is placed, which moves once the sound has
  // started and its line has gone.
  await waitFor(page, () => window.readmeIntroPage.audio.running());
  await frameBox(page);

  const first = wordOnlyOn(0);
  const second = wordOnlyOn(1);
  assert.equal(await page.evaluate(word => window.find(word), first), true, `find lands on "${first}" of page 1`);
  assert.equal(await page.evaluate(word => window.find(word), second), false, `"${second}" is not on page 1`);

  // A drag over the first line selects it, and copying gives its text.
  const firstLine = PAGES[0].find(line => line.trim() !== "").trim();
  const span = await page.evaluate(text => {
    const found = [...document.querySelectorAll("#text span")].find(s => s.textContent.trim() === text);
    const box = found.getBoundingClientRect();
    return { left: box.left, right: box.right, y: box.top + box.height / 2 };
  }, firstLine);
  await page.evaluate(() => document.getSelection().removeAllRanges());
  await page.drag({ x: span.left + 1, y: span.y }, { x: span.right - 1, y: span.y });
  assert.equal((await page.evaluate(() => document.getSelection().toString())).trim(), firstLine);
  assert.equal(await page.evaluate(() => window.readmeIntro.page), 1, "selecting turns nothing");

  assert.equal(await page.evaluate(() => document.getElementById("text").getAttribute("aria-live")), "polite");
  const canvas = await page.evaluate(() => {
    const view = document.getElementById("view");
    return [view.getAttribute("role"), view.getAttribute("aria-label")];
  });
  assert.deepEqual(canvas, ["img", "Pelgar's Dava Demo VediziZad by Vortane/Quoxel"]);

  await page.evaluate(() => document.getSelection().removeAllRanges());
  await page.press("ArrowRight");
  await waitFor(page, word => [...document.querySelectorAll("#text span")].some(s => s.textContent.includes(word)),
    second);
  assert.equal(await page.evaluate(word => window.find(word), second), true, `after a turn find lands on "${second}"`);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

test("screen readers hear each line of the page", needs("accessibilityTree"), async () => {
  const page = await open(browser, `${server.url}/index.html`, { width: 800, height: 600 });
  await waitFor(page, () => document.getElementById("text").children.length > 0);
  const tree = JSON.stringify(await page.puppeteer.accessibility.snapshot());
  for (const line of PAGES[0].map(l => l.trim()).filter(l => l !== ""))
    assert.ok(tree.includes(JSON.stringify(line).slice(1, -1)), `the accessibility tree holds "${line}"`);
  await page.close();
});

test("a notice that wraps pushes the sound line down and the frame up, and neither overlaps", async () => {
  // Nothing to fetch from a folder of a long name: the notice says so, over
  // several lines of a narrow page.
  const page = await open(browser, `${server.url}/index.html?release=${"far-away-".repeat(12)}/`,
    { width: 480, height: 640 });
  await waitFor(page, () => document.getElementById("notice").textContent !== "");
  await waitFor(page, () => window.readmeIntroPage.audio.context !== null);
  // As before the first gesture, whatever this browser allows.
  await page.evaluate(() => window.readmeIntroPage.audio.context.suspend());
  await waitFor(page, () => !document.getElementById("hint").hidden);
  const boxes = () => ["frame", "notice", "hint"].map(id => {
    const box = document.getElementById(id).getBoundingClientRect();
    return { top: box.top, bottom: box.bottom, lines: Math.round((box.height - 4) / 20) };
  });
  // Placed once the program has answered the page's new size.
  await waitFor(page, `(${boxes})().every((box, i, all) => i === 0 || all[i - 1].bottom <= box.top + 0.5)`)
    .catch(() => {});
  const [frame, notice, hint] = await page.evaluate(boxes);
  assert.ok(notice.lines >= 2, `the notice wraps (${notice.lines} lines)`);
  assert.ok(frame.bottom <= notice.top + 0.5, `the frame ends at ${frame.bottom}, the notice starts at ${notice.top}`);
  assert.ok(notice.bottom <= hint.top + 0.5, `the notice ends at ${notice.bottom}, the sound line starts at ${hint.top}`);
  assert.ok(hint.bottom <= 640.5, `the sound line ends at ${hint.bottom}, within the page`);
  await page.close();
});

test("a page in an iframe, the site's or a packed one, takes Right after one click into it, and the page around it does not scroll", async () => {
  for (const [host, framed] of [["index.html", "/site/index.html"], ["packed-host.html", "/host/packed.html"]]) {
    const page = await open(browser, `${server.url}/host/${host}`, { width: 800, height: 600 });
    const frame = page.frame(framed);
    await frame.waitFor(() => window.readmeIntro && window.readmeIntro.state === "running");
    await page.click(330, 260);
    await page.press("ArrowRight");
    await frame.waitFor(() => window.readmeIntro.page === 2);
    await page.press("ArrowDown");
    await page.press(" ");
    await page.press("PageDown");
    assert.equal(await page.evaluate(() => window.scrollY), 0, `${framed}: the arrow keys stayed in the frame`);
    await page.close();
  }
});
