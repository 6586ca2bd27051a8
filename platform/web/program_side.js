// The program's side of the page (--pre-js, cmake/web_site.cmake): what the
// platform's calls (platform/web/*.cpp) reach, wherever the program runs. The
// page runs it in a worker, which draws into the page's view through an
// OffscreenCanvas, so that neither the program nor its drawing takes the
// page's thread; where the browser cannot hand a canvas to a worker, in the
// page itself. The page's script (index.html) is the other side: it keeps
// the keys, the touches, the sound, the text layer and the lines under the
// frame, and the two sides only pass messages.
//
// From the page: {start} (its address, base address, carried elements not
// given before in {carried}, view canvas and whether it can play sound),
// then {key}, {place}, {want} (frames of sound to mix), {frame} and
// {snapshot}. To the page: {facts}, {state}, {notice}, {title}, {text},
// {placed}, {audio}, {nextFrame}, {pixels} and {stopped}.
var readmeIntroProgram = (() => {
  const inPage = typeof window !== "undefined";
  const program = { keys: [] };
  const toPage = inPage
    ? message => queueMicrotask(() => window.readmeIntroPage.receive(message))
    : (message, transfer) => postMessage(message, transfer || []);
  program.toPage = toPage;

  // A string for the program: a copy in its memory, which the program frees;
  // 0 for null.
  program.cString = text => {
    if (text === null)
      return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  };

  // What the page gave at the start: everything the program reads of it.
  // The carried elements may come before (in the player, its wasm and fonts).
  let start = null;
  let begin;
  program.started = new Promise(resolve => (begin = resolve));
  program.parameter = name => new URLSearchParams(start.search).get(name);
  program.address = relative => new URL(relative, start.base).href;
  const elements = {};
  const waiting = [];
  program.elementText = id => (id in elements ? elements[id] : null);
  const given = id => id in elements || start !== null;
  function carried(more) {
    Object.assign(elements, more);
    for (const wait of waiting.splice(0)) {
      if (given(wait.id))
        wait.resolve(program.elementText(wait.id));
      else
        waiting.push(wait);
    }
  }
  // The element's text as soon as the page gives it; null once the page has
  // started the program without it.
  program.element = id => (given(id)
    ? Promise.resolve(program.elementText(id))
    : new Promise(resolve => waiting.push({ id, resolve })));

  // The view the frame is shown in, as large as the page's stage in device
  // pixels. Shown larger than it is, the frame is first put into a canvas
  // of its own size, and drawn from there.
  const canvas = (width, height) => (typeof OffscreenCanvas !== "undefined"
    ? new OffscreenCanvas(width, height)
    : Object.assign(document.createElement("canvas"), { width, height }));
  // The program's own frame size, as it says it (facts); until then no frame
  // is shown.
  let size = null;
  let screen = null;
  const repeated = canvas(1, 1);
  let view = null;
  let viewContext = null;

  // The frame the program shows: it keeps it whole, as RGBA, in its memory.
  // Its image is made afresh only when the frame moves or the memory grows
  // (which leaves the old buffer empty).
  let frame = null;
  let image = null;
  function frameImage() {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== frame.rgba ||
        image.width !== frame.width || image.height !== frame.height) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, frame.rgba, frame.width * frame.height * 4),
        frame.width, frame.height);
    }
    return image;
  }

  // Sent only when it changes: the program reports it every frame.
  const sent = {};
  function report(name, value) {
    if (sent[name] !== value) {
      sent[name] = value;
      toPage({ [name]: value });
    }
  }
  program.state = state => report("state", state);
  program.notice = text => toPage({ notice: text });
  program.name = title => toPage({ title });
  program.facts = facts => {
    size = facts;
    screen = canvas(facts.width, facts.height);
    toPage({ facts });
    place();
  };
  program.showText = runs => toPage({ text: runs });

  // Where the frame is shown, by the program's own rule (PlaceFrameEvenly),
  // asked once the program has started: a whole multiple of its frame
  // where one fits well, else every pixel the same size on the way to the
  // size that fits ("sharp bilinear").
  let ready = false;
  let wanted = null;  // the view's size and the height left for the frame, device pixels
  let at = { x: 0, y: 0, w: 0, h: 0, smooth: false, repeat: 1 };
  function place() {
    if (!ready || !wanted || !view || !size)
      return;
    const found = Module._readme_intro_place_frame(wanted.width, wanted.frameHeight) >> 2;
    const [x, y, w, h, smooth, repeat] = HEAP32.subarray(found, found + 6);
    at = { x, y, w, h, smooth: smooth === 1, repeat };
    view.width = wanted.width;
    view.height = wanted.height;
    if (at.smooth) {
      repeated.width = size.width * repeat;
      repeated.height = size.height * repeat;
    }
    show();
    toPage({ placed: { x, y, w, h } });
  }

  // The rectangles of the frame that changed (in the frame's pixels; all of
  // it when none are given), at the frame's place: shown as it is, put
  // straight into the view.
  function show(changed = frame ? [{ x: 0, y: 0, w: frame.width, h: frame.height }] : []) {
    if (!frame)
      return;
    const image = frameImage();
    if (!at.smooth && at.repeat === 1) {
      const context = viewContext;
      for (const r of changed)
        context.putImageData(image, at.x, at.y, r.x, r.y, r.w, r.h);
      return;
    }
    const context = screen.getContext("2d");
    for (const r of changed)
      context.putImageData(image, 0, 0, r.x, r.y, r.w, r.h);
    draw(changed);
  }

  // Those rectangles, from the frame's own canvas, scaled at its place:
  // each pixel an exact block of the whole multiple; or repeated to the next
  // whole multiple and smoothed down (or up) from there, so that every pixel
  // of the frame is as wide as every other.
  function draw(changed) {
    const context = viewContext;
    if (!at.smooth) {
      const n = at.repeat;
      context.imageSmoothingEnabled = false;
      for (const r of changed)
        context.drawImage(screen, r.x, r.y, r.w, r.h, at.x + r.x * n, at.y + r.y * n, r.w * n, r.h * n);
      return;
    }
    const m = at.repeat;
    const up = repeated.getContext("2d");
    up.imageSmoothingEnabled = false;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "low";
    const scale = at.w / (size.width * m);
    for (const r of changed) {
      up.drawImage(screen, r.x, r.y, r.w, r.h, r.x * m, r.y * m, r.w * m, r.h * m);
      // Each pixel shown is weighed from its neighbours of the repeated
      // frame, one on either side.
      const left = Math.max(0, Math.floor((r.x * m - 1) * scale));
      const top = Math.max(0, Math.floor((r.y * m - 1) * scale));
      const right = Math.min(at.w, Math.ceil(((r.x + r.w) * m + 1) * scale));
      const bottom = Math.min(at.h, Math.ceil(((r.y + r.h) * m + 1) * scale));
      context.save();
      context.beginPath();
      context.rect(at.x + left, at.y + top, right - left, bottom - top);
      context.clip();
      context.drawImage(repeated, at.x, at.y, at.w, at.h);
      context.restore();
    }
  }
  program.putFrame = (rgba, width, height, changed) => {
    frame = { rgba, width, height };
    if (ready && view)
      show(changed);
  };

  // The program's frames follow the page's animation frames, which follow
  // the display (a worker's own need not: WebKit's tick faster): each time
  // the program asks for one ({nextFrame}, with the frames it has composed),
  // the page says when it has it ({frame}); the program may work between
  // asking and waiting.
  let frameWaiting = null;
  let frameCome = false;
  let composed = 0;
  program.askFrame = () => toPage({ nextFrame: ++composed });
  program.nextFrame = resolve => {
    if (frameCome) {
      frameCome = false;
      resolve();
    } else {
      frameWaiting = resolve;
    }
  };

  // The sound plays on the page, which alone has Web Audio: it asks for as
  // many frames as keep it ahead, and the program mixes them at its next
  // frame. While the page cannot play, what it asks for is mixed and dropped,
  // so that the song goes on in time.
  let frames = 0;
  program.audio = {
    open(rate, most) {
      frames = 0;
      if (!start.audio)
        return 0;
      toPage({ audio: "open", rate, most });
      return rate;
    },
    close() {
      frames = 0;
      toPage({ audio: "close" });
    },
    wanted() {
      const n = frames;
      frames = 0;
      return n;
    },
    play(samples, count) {
      const copy = samples.slice();
      toPage({ audio: "play", samples: copy, frames: count }, [copy.buffer]);
    },
  };

  program.receive = message => {
    if (message.start) {
      start = message.start;
      view = start.view;
      // Desynchronized: what is drawn goes to the screen without a copy of
      // the whole canvas at each of the page's updates.
      viewContext = view && view.getContext("2d", { desynchronized: true });
      carried(start.elements);
      begin();
    } else if (message.carried) {
      carried(message.carried);
    } else if (message.frame) {
      const resolve = frameWaiting;
      frameWaiting = null;
      if (resolve)
        resolve();
      else
        frameCome = true;
    } else if (message.key) {
      program.keys.push(message.key);
    } else if (message.place) {
      wanted = message.place;
      place();
    } else if (message.want !== undefined) {
      frames += message.want;
    } else if (message.snapshot !== undefined) {
      const width = frame ? frame.width : size.width;
      const height = frame ? frame.height : size.height;
      const pixels = frame ? frameImage().data.slice() : new Uint8ClampedArray(width * height * 4);
      toPage({ pixels, width, height, snapshot: message.snapshot }, [pixels.buffer]);
    }
  };
  if (!inPage)
    onmessage = event => program.receive(event.data);

  // main() waits for the page's start; the frame is placed once the program
  // can be asked where.
  // The fonts' loader has its own step before (--preload-file).
  Module.preRun = (Module.preRun || []).concat(() => {
    addRunDependency("readme-intro-page");
    program.started.then(() => removeRunDependency("readme-intro-page"));
  });
  // A worker's failures reach no one but its own console: the page says them.
  Module.onAbort = what => toPage({ stopped: String(what) });
  Module.onRuntimeInitialized = () => {
    ready = true;
    place();
  };
  return program;
})();
