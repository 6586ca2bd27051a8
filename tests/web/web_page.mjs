// What the web tests share: the built site served on 127.0.0.1, headless
// Chromium through puppeteer-core, and the native program's captures to
// compare with.
//
// Environment: INTRO_SITE (build-web/site), INTRO_NATIVE_BINARY (a Linux
// build's readme-intro), INTRO_DATA (the sample release), PUPPETEER_CORE
// (puppeteer-core's entry module), CHROMIUM (default /usr/bin/chromium).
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

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
}

// A page of the browser with everything it reports as wrong kept in errors.
export async function open(browser, url, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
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

// The canvas's 640 x 480 RGBA pixels.
export async function canvasPixels(page) {
  return Uint8Array.from(await page.evaluate(() =>
    Array.from(document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data)));
}

// The native program's frames of a capture: frame-NNNNNN.png in a new folder.
export function nativeCapture(seconds, fps, keys) {
  const out = mkdtempSync(join(tmpdir(), "intro-web-ref-")) + "/";
  const args = ["--capture", out, "--seconds", String(seconds), "--fps", String(fps)];
  if (keys)
    args.push("--keys", keys);
  execFileSync(process.env.INTRO_NATIVE_BINARY, args, { cwd: process.env.INTRO_DATA, stdio: "ignore" });
  return out;
}
