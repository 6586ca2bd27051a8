// What the web tests share, and scripts/measure_web.mjs with them: the built
// site served on 127.0.0.1, headless Chromium through puppeteer-core (the one
// place it is launched), and the native program's captures to compare with.
//
// Environment: INTRO_SITE (build-web/site), INTRO_PLAYER (the one-file
// player), INTRO_NATIVE_BINARY (a Linux build's readme-intro), INTRO_DATA
// (the sample release), PUPPETEER_CORE (puppeteer-core's entry module, which
// scripts/lib/chromium.sh installs), CHROMIUM (default /usr/bin/chromium).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

const { default: puppeteer } = await import(process.env.PUPPETEER_CORE);

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".txt": "text/plain", ".it": "application/octet-stream",
};

// Serves each URL prefix from its folder; anything else is a 404.
export async function serve(folders) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    for (const [prefix, folder] of Object.entries(folders)) {
      if (!path.startsWith(prefix))
        continue;
      const file = normalize(join(folder, path.slice(prefix.length) || "index.html"));
      if (file.startsWith(folder) && existsSync(file) && statSync(file).isFile()) {
        response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream" });
        response.end(readFileSync(file));
        return;
      }
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// Sound plays without a gesture unless extraArgs set another
// --autoplay-policy: each of extraArgs replaces the default of its name.
export async function launch(extraArgs = []) {
  const defaults = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required"];
  const name = arg => arg.split("=")[0];
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [...defaults.filter(arg => !extraArgs.some(extra => name(extra) === name(arg))), ...extraArgs],
  });
}

// A page of the browser with everything it reports as wrong kept in errors,
// and the address of every request it made, data: and blob: ones (the page's
// own bytes) aside, in requests. before, when given, runs in the page ahead
// of the page's own scripts.
export async function open(browser, url, viewport = { width: 800, height: 600 }, before = null) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before)
    await page.evaluateOnNewDocument(before);
  page.errors = [];
  page.requests = [];
  page.on("request", request => {
    if (!/^(data|blob):/.test(request.url()))
      page.requests.push(request.url());
  });
  page.on("pageerror", error => page.errors.push(error.message));
  page.on("console", message => {
    if (message.type() === "error")
      page.errors.push(message.text());
  });
  await page.goto(url);
  return page;
}

export async function waitFor(page, predicate, argument, timeout = 30000) {
  await page.waitForFunction(predicate, { timeout, polling: 50 }, argument);
}

// The text's colour as the 5-6-5 display shows it: 0xFABA0E cut to its
// fields and widened again.
export const AMBER = ([r, g, b]) => r === 255 && g === 186 && b === 8;

// How many of 640 x 480 RGBA pixels within box match.
export function count(pixels, matches, box = { left: 0, top: 0, right: 640, bottom: 480 }) {
  let n = 0;
  for (let y = box.top; y < box.bottom; y++)
    for (let x = box.left; x < box.right; x++) {
      const i = (y * 640 + x) * 4;
      n += matches([pixels[i], pixels[i + 1], pixels[i + 2]]);
    }
  return n;
}

// The frame's 640 x 480 RGBA pixels, as the program composed it.
export async function canvasPixels(page) {
  return Uint8Array.from(await page.evaluate(async () => Array.from((await window.readmeIntro.snapshot()).data)));
}

// A PNG file's 640 x 480 RGBA pixels, decoded by the page's browser. As a
// data: address, since a page from disk may not read a file's pixels.
export async function pngPixels(page, file) {
  const source = `data:image/png;base64,${readFileSync(file).toString("base64")}`;
  return Uint8Array.from(await page.evaluate(async source => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 640, 480).data);
  }, source));
}

// How many bytes of two pixel arrays differ.
export function differingBytes(want, got) {
  let differing = 0;
  for (let i = 0; i < want.length; i++)
    differing += want[i] !== got[i];
  return differing;
}

// The native program's frames of a capture of a release folder (default the
// sample): frame-NNNNNN.png in a new folder.
export function nativeCapture(seconds, fps, keys, release = process.env.INTRO_DATA) {
  const out = mkdtempSync(join(tmpdir(), "intro-web-ref-")) + "/";
  const args = ["--capture", out, "--seconds", String(seconds), "--fps", String(fps)];
  if (keys)
    args.push("--keys", keys);
  execFileSync(process.env.INTRO_NATIVE_BINARY, args, { cwd: release, stdio: "ignore" });
  return out;
}
