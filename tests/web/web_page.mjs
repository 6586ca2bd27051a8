// What the web tests share, and scripts/measure_web.mjs with them: the built
// site served on 127.0.0.1, the browsers of engines.mjs, and the native
// program's captures to compare with.
//
// Environment: INTRO_SITE (build-web/site), INTRO_PLAYER (the one-file
// player), INTRO_NATIVE_BINARY (a Linux build's readme-intro), INTRO_DATA
// (the sample release), and engines.mjs's.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

import { modules, pageFirstScript, withFirstScript } from "./engines.mjs";

export { ENGINE, ENGINE_NAME, launch, modules, needs, open, waitFor } from "./engines.mjs";

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".txt": "text/plain", ".it": "application/octet-stream", ".json": "application/json",
};

// Serves each URL prefix from its folder; anything else is a 404. The
// server's requests holds the path of every request it was asked, in order.
export async function serve(folders) {
  const requests = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    requests.push(path);
    for (const [prefix, folder] of Object.entries(folders)) {
      if (!path.startsWith(prefix))
        continue;
      const file = normalize(join(folder, path.slice(prefix.length) || "index.html"));
      if (file.startsWith(folder) && existsSync(file) && statSync(file).isFile()) {
        const type = TYPES[extname(file)] || "application/octet-stream";
        response.writeHead(200, { "Content-Type": type });
        // A page opened, not one a page fetches as data (the studio its
        // players), starts with the engine's first script.
        const opened = ["document", "iframe"].includes(request.headers["sec-fetch-dest"]) ||
          (!request.headers["sec-fetch-dest"] && /text\/html/.test(request.headers.accept || ""));
        response.end(type === "text/html" && opened
          ? withFirstScript(readFileSync(file, "latin1"), pageFirstScript())
          : readFileSync(file), "latin1");
        return;
      }
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, requests, close: () => server.close() };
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
  const base64 = await page.evaluate(async () => {
    const bytes = new Uint8Array((await window.readmeIntro.snapshot()).data.buffer);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(base64, "base64"));
}

// A PNG's width, height and RGBA pixels (data), decoded by pngjs.
export function decodePng(bytes) {
  const { width, height, data } = modules("pngjs").PNG.sync.read(bytes);
  return { width, height, data: new Uint8Array(data) };
}

// A PNG file's pixels, RGBA.
export function pngPixels(file) {
  return decodePng(readFileSync(file)).data;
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
