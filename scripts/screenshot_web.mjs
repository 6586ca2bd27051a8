// The web page's screenshots for the README (docs/web-*.png), in headless
// Chromium as viewers' screens have it: a phone held both ways, laptops at
// 125 % and 150 %, a desktop at 100 %. Run by scripts/screenshot_web.sh.
import { execFileSync } from "node:child_process";
import { launch, open, serve, waitFor } from "../tests/web/web_page.mjs";

const server = await serve({ "/": process.env.INTRO_SITE });
const browser = await launch({ gesture: true });
const shots = [
  // name, CSS width and height, device pixel ratio, a phone, and the part kept (device pixels; all when absent)
  ["web-phone-landscape", 844, 390, 3, true],
  ["web-phone-portrait", 390, 844, 3, true],
  ["web-laptop-125", 1536, 864, 1.25, false, { x: 400, y: 200, width: 640, height: 360 }],
  ["web-laptop-150", 1280, 720, 1.5, false, { x: 400, y: 200, width: 640, height: 360 }],
  ["web-desktop-100", 1920, 950, 1, false, { x: 400, y: 200, width: 640, height: 360 }],
];
for (const [name, width, height, ratio, phone, part] of shots) {
  const page = await open(browser, `${server.url}/index.html`,
    { width, height, deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone });
  await waitFor(page, () => window.readmeIntro.state === "running");
  await waitFor(page, () => document.getElementById("text").children.length > 0);
  // As a phone has it before the first touch, whatever this browser allows.
  if (phone) {
    await page.evaluate(() => window.readmeIntroPage.audio.context.suspend());
    await waitFor(page, () => document.getElementById("hint").textContent.startsWith("Tap"));
  }
  const file = `${process.env.OUT}/${name}.png`;
  await page.puppeteer.screenshot({ path: file, ...(part ? { clip: {
    x: part.x / ratio, y: part.y / ratio, width: part.width / ratio, height: part.height / ratio } } : {}) });
  // A phone's screenshot is shown at half its pixels.
  if (phone)
    execFileSync("convert", [file, "-resize", "50%", file]);
  console.log(`wrote ${file}`);
  await page.close();
}
await browser.close();
server.close();
