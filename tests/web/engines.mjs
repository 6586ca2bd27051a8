// The browser engines the web tests run in, one row each of ENGINES: how the
// engine is started and driven, and what it lacks that a test may need. A
// test names what it needs (needs(...)); in an engine that lacks it, it is
// skipped with the reason. Every test file runs once per engine, the one
// INTRO_ENGINE names (default chromium); `node tests/web/engines.mjs` lists
// them for CMake.
//
// Chromium and Firefox are driven by puppeteer-core, over the DevTools
// protocol and WebDriver BiDi; WebKitGTK by selenium-webdriver over classic
// WebDriver (WebKitWebDriver, which opens its MiniBrowser), in an X server of
// its own. Classic WebDriver can neither run a script before the page's own
// nor hear the page's console, so for WebKit each page is given a first
// script that does both: served pages by serve() (web_page.mjs), pages from
// disk as a copy beside them.
//
// Environment: INTRO_ENGINE; INTRO_WEB_MODULES, the folder whose
// node_modules hold puppeteer-core, selenium-webdriver and pngjs
// (scripts/lib/browsers.sh installs them); CHROMIUM, FIREFOX and MINIBROWSER
// override where each engine's browser is.
import { spawn } from "node:child_process";
import { openSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { createServer } from "node:net";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const modules = createRequire(resolve(process.env.INTRO_WEB_MODULES || ".", "node_modules"));

// What a test may need that not every engine has.
const TOUCH = "touch emulation exists only through Chromium's protocol";
const FOLDER_DROP = "only Chromium's protocol drops files from disk onto a page";
const GESTURE = "headless, it plays sound without a gesture whatever it is told";
export const ENGINES = {
  chromium: {
    lacks: { soundGesture: GESTURE },
    launch: options => launchPuppeteer(chromiumOptions(options)),
  },
  firefox: {
    lacks: {
      touch: TOUCH,
      accessibilityTree: "puppeteer reads the accessibility tree only through Chromium's protocol",
      soundGesture: GESTURE,
      folderDrop: FOLDER_DROP,
    },
    launch: options => launchPuppeteer(firefoxOptions(options)),
  },
  webkit: {
    lacks: {
      touch: TOUCH,
      accessibilityTree: "WebDriver has no accessibility tree",
      deviceScale: "WebDriver cannot set a device pixel ratio",
      requests: "classic WebDriver sees none of a page's requests",
      folderDrop: FOLDER_DROP,
    },
    launch: options => launchWebKit(options),
  },
};

export const ENGINE_NAME = process.env.INTRO_ENGINE || "chromium";
export const ENGINE = ENGINES[ENGINE_NAME];
if (!ENGINE)
  throw new Error(`INTRO_ENGINE: no engine "${ENGINE_NAME}"; the engines are ${Object.keys(ENGINES).join(", ")}`);

// A test's options for node:test: skipped, with the reason, where the engine
// lacks one of what it needs.
export function needs(...features) {
  const missing = features.find(feature => feature in ENGINE.lacks);
  return missing ? { skip: `${ENGINE_NAME}: ${ENGINE.lacks[missing]}` } : {};
}

// A browser of the engine. gesture: sound waits for the viewer's first key,
// click or touch, as browsers have it by default, where the engine can be
// made to (soundGesture); without it a page plays at once.
export async function launch(options = {}) {
  return ENGINE.launch(options);
}

// A page of the browser at url, with the viewport's CSS size (and, where the
// engine can, its device pixel ratio, touch and mobile flags as puppeteer
// takes them). before, when given, runs in the page ahead of the page's own
// scripts.
export async function open(browser, url, viewport = { width: 800, height: 600 }, before = null) {
  return browser.open(url, viewport, before);
}

// How long a page is given to load, and a condition to come true: far
// longer than either takes, so that only a fault runs out of it.
const DEADLINE = 60000;

// Waits until predicate (a function of argument, or an expression's text) is
// true in the page, checking every 50 ms.
export async function waitFor(page, predicate, argument, timeout = DEADLINE) {
  return page.waitFor(predicate, argument, timeout);
}

// ---- puppeteer: Chromium and Firefox

function chromiumOptions({ gesture = false }) {
  return {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync",
      `--autoplay-policy=${gesture ? "user-gesture-required" : "no-user-gesture-required"}`],
  };
}

function firefoxOptions() {
  return {
    browser: "firefox",
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    // Without a sound device an AudioContext would never leave "suspended".
    extraPrefsFirefox: { "media.cubeb.force_mock_context": true },
  };
}

async function launchPuppeteer(options) {
  const puppeteer = await import(pathToFileURL(modules.resolve("puppeteer-core")).href);
  const browser = await (puppeteer.default || puppeteer).launch({ headless: true, protocolTimeout: 5 * DEADLINE,
    ...options });
  return {
    puppeteer: browser,
    open: (url, viewport, before) => openPuppeteer(browser, url, viewport, before),
    close: () => browser.close(),
  };
}

// The page with everything it reports as wrong kept, and the address of
// every request it made (but data: and blob: ones, the page's own bytes).
async function openPuppeteer(browser, url, viewport, before) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before)
    await page.evaluateOnNewDocument(before);
  const errors = [];
  const requests = [];
  page.on("request", request => {
    if (!/^(data|blob):/.test(request.url()))
      requests.push(request.url());
  });
  page.on("pageerror", error => errors.push(error.message));
  page.on("console", message => {
    if (message.type() === "error")
      errors.push(message.text());
  });
  await page.goto(url, { timeout: DEADLINE });
  const inFrame = frame => ({
    evaluate: (fn, argument) => frame.evaluate(fn, argument),
    waitFor: (predicate, argument, timeout = DEADLINE) =>
      frame.waitForFunction(predicate, { timeout, polling: 50 }, argument).then(() => {}),
  });
  return {
    puppeteer: page,
    requests,
    ...inFrame(page),
    errors: async () => errors.slice(),
    url: async () => page.url(),
    press: key => page.keyboard.press(key),
    type: text => page.keyboard.type(text),
    click: (x, y) => page.mouse.click(x, y),
    drag: async (from, to) => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 10 });
      await page.mouse.up();
    },
    screenshot: async () => Buffer.from(await page.screenshot({ encoding: "base64" }), "base64"),
    frame: suffix => inFrame(page.frames().find(f => f.url().endsWith(suffix))),
    close: () => page.close(),
  };
}

// ---- WebDriver: WebKitGTK

// Kept by the page's first script: what it reports as wrong, as the other
// engines' drivers hear it.
const ERROR_KEEPER = `window.__introErrors = [];
addEventListener("error", event => window.__introErrors.push(event.message));
addEventListener("unhandledrejection", event => window.__introErrors.push(String(event.reason)));
{
  const error = console.error.bind(console);
  console.error = (...parts) => {
    window.__introErrors.push(parts.join(" "));
    error(...parts);
  };
}`;

// The script served pages start with, while a WebKit page is open ("" else).
let firstScript = "";
export function pageFirstScript() {
  return firstScript;
}

// html with script as its first, ahead of the page's own: after the <head>
// tag, or else after the doctype.
export function withFirstScript(html, script) {
  if (!script)
    return html;
  const element = `<script>${script}</script>`;
  const head = html.match(/<head[^>]*>/i);
  if (head)
    return html.slice(0, head.index + head[0].length) + element + html.slice(head.index + head[0].length);
  const doctype = html.match(/^\s*<!doctype[^>]*>/i);
  const at = doctype ? doctype[0].length : 0;
  return html.slice(0, at) + element + html.slice(at);
}

// A free port on 127.0.0.1, as the system hands one out.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of the browser's own, on a display number Xvfb finds free.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2560x1600x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let number = "";
    xvfb.stdio[3].on("data", data => {
      number += data;
      if (number.includes("\n"))
        resolve({ display: `:${number.trim()}`, stop: () => xvfb.kill() });
    });
    xvfb.on("error", reject);
    xvfb.on("exit", code => reject(new Error(`Xvfb ended (${code}) before it took clients`)));
  });
}

// WebKitWebDriver on a free port, once it answers; a port taken meanwhile by
// another is given up for the next.
async function startWebDriver(display) {
  for (let attempt = 0; ; attempt++) {
    const port = await freePort();
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
      stdio: ["ignore", "ignore", process.env.INTRO_WEBKIT_LOG ? openSync(process.env.INTRO_WEBKIT_LOG, "a") : "ignore"],
      env: { ...process.env, DISPLAY: display },
    });
    let ended = false;
    driver.on("exit", () => (ended = true));
    const until = Date.now() + 30000;
    while (!ended && Date.now() < until) {
      try {
        const status = await fetch(`http://127.0.0.1:${port}/status`);
        if (status.ok)
          return { url: `http://127.0.0.1:${port}`, stop: () => driver.kill() };
      } catch (e) {
        // Not listening yet.
      }
      await new Promise(resolve => setTimeout(resolve, 50));
    }
    driver.kill();
    if (attempt === 2)
      throw new Error("WebKitWebDriver did not start");
  }
}

async function launchWebKit({ gesture = false }) {
  const { Builder } = modules("selenium-webdriver");
  const x = await startXvfb();
  const server = await startWebDriver(x.display);
  const stop = () => {
    server.stop();
    x.stop();
  };
  process.once("exit", stop);
  let driver;
  try {
    driver = await new Builder().usingServer(server.url).withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": {
        binary: process.env.MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
        args: ["--automation", ...(gesture ? [] : ["--autoplay-policy=allow"])],
      },
    }).build();
    await driver.manage().setTimeouts({ script: 120000 });
  } catch (error) {
    stop();
    throw error;
  }
  // One window: a page opened navigates it, and a page closed leaves it blank.
  return {
    open: (url, viewport, before) => openWebDriver(driver, url, viewport, before),
    close: async () => {
      await driver.quit().catch(() => {});
      stop();
    },
  };
}

// Sizes the window so that its viewport has the given CSS size. The window
// takes its new size a while after it is asked, so each ask waits until the
// viewport has settled: at the size, or at one it keeps, which the next ask
// corrects by what the window's frame took.
async function fitViewport(driver, viewport) {
  const sizes = () => driver.executeScript("return [innerWidth, innerHeight, outerWidth, outerHeight]");
  const fits = ([width, height]) => width === viewport.width && height === viewport.height;
  let now = await sizes();
  for (let ask = 0; ask < 3 && !fits(now); ask++) {
    await driver.manage().window().setRect({
      width: viewport.width + now[2] - now[0], height: viewport.height + now[3] - now[1],
    });
    const until = Date.now() + 10000;
    let settled = 0;
    while (!fits(now) && settled < 10 && Date.now() < until) {
      await new Promise(resolve => setTimeout(resolve, 50));
      const next = await sizes();
      settled = next.join() === now.join() ? settled + 1 : 0;
      now = next;
    }
  }
  if (!fits(now))
    throw new Error(`the viewport is ${now[0]} x ${now[1]}, not ${viewport.width} x ${viewport.height}`);
}

// Runs fn (a function, or an expression's text) in the page with argument,
// awaiting what it returns.
function script(fn) {
  const source = typeof fn === "function" ? fn.toString() : `() => (${fn})`;
  return `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${source})(arguments[0])).then(
  value => done({ value: value === undefined ? null : value }),
  error => done({ error: String((error && error.stack) || error) }));`;
}

async function openWebDriver(driver, url, viewport, before) {
  const { By, Key, Origin } = modules("selenium-webdriver");
  const first = ERROR_KEEPER + (before ? `\n(${before})();` : "");
  let address = url;
  if (url.startsWith("file:")) {
    // A copy beside the page, so that what it reads from beside it is there.
    const file = fileURLToPath(url.split(/[?#]/)[0]);
    const copy = join(dirname(file), `webdriver-${basename(file)}`);
    writeFileSync(copy, withFirstScript(readFileSync(file, "latin1"), first), "latin1");
    address = pathToFileURL(copy).href + url.slice(url.split(/[?#]/)[0].length);
  }
  firstScript = first;
  await driver.get("about:blank");
  await fitViewport(driver, viewport);
  await driver.get(address);

  const evaluate = async (fn, argument) => {
    const result = await driver.executeAsyncScript(script(fn), argument === undefined ? null : argument);
    if (result && "error" in result)
      throw new Error(`in the page: ${result.error}`);
    return result.value;
  };
  const waitFor = async (predicate, argument, timeout = DEADLINE) => {
    const until = Date.now() + timeout;
    for (;;) {
      if (await evaluate(predicate, argument))
        return;
      if (Date.now() > until)
        throw new Error(`waited ${timeout / 1000} s for ${predicate}`);
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  };
  const pointer = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT });
  const KEYS = {
    ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowDown: Key.ARROW_DOWN, Escape: Key.ESCAPE,
    " ": Key.SPACE, PageDown: Key.PAGE_DOWN,
  };
  const inFrame = async (suffix, run) => {
    await driver.switchTo().frame(await driver.findElement(By.css(`iframe[src$="${suffix}"]`)));
    try {
      return await run();
    } finally {
      await driver.switchTo().defaultContent();
    }
  };
  return {
    requests: null,
    evaluate,
    waitFor,
    errors: () => evaluate(() => window.__introErrors.slice()),
    url: () => driver.getCurrentUrl(),
    press: key => driver.actions({ async: true }).keyDown(KEYS[key]).keyUp(KEYS[key]).perform(),
    type: text => driver.actions({ async: true }).sendKeys(text).perform(),
    click: (x, y) => driver.actions({ async: true }).move(pointer(x, y)).press().release().perform(),
    drag: (from, to) => driver.actions({ async: true }).move(pointer(from.x, from.y)).press()
      .move({ ...pointer(to.x, to.y), duration: 200 }).release().perform(),
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), "base64"),
    frame: suffix => ({
      evaluate: (fn, argument) => inFrame(suffix, () => evaluate(fn, argument)),
      waitFor: async (predicate, argument, timeout = DEADLINE) => {
        const until = Date.now() + timeout;
        while (!(await inFrame(suffix, () => evaluate(predicate, argument)))) {
          if (Date.now() > until)
            throw new Error(`waited ${timeout / 1000} s for ${predicate} in the frame`);
          await new Promise(resolve => setTimeout(resolve, 50));
        }
      },
    }),
    close: async () => {
      firstScript = "";
      await driver.get("about:blank");
    },
  };
}

// `node engines.mjs`: the engines' names, for CMake.
if (process.argv[1] === fileURLToPath(import.meta.url))
  console.log(Object.keys(ENGINES).join(";"));
