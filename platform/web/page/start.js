"use strict";
// Starts the program: its script is beside the page (the element's src) or,
// in the player, the element's own text. It loads while the rest of the
// page (in the player, its wasm, fonts and release, megabytes of them) is
// still read; once all of it is, the start gives it everything it reads of
// the page ({start}): the address, and the elements that carry a release,
// fonts or the program's wasm.
(page => {
  const view = document.getElementById("view");

  // The carried elements read so far that the program has not been given.
  const given = new Set();
  function unsent() {
    const elements = {};
    for (const carried of document.querySelectorAll('script[type="application/octet-stream"][id]')) {
      if (!given.has(carried.id)) {
        given.add(carried.id);
        elements[carried.id] = carried.textContent;
      }
    }
    return elements;
  }

  // In the player, right after its wasm and fonts: gives them to the
  // program at once, so that it compiles its wasm while the page's release
  // is still read.
  page.carry = () => page.send({ carried: unsent() });

  // A module of one function that makes a SIMD value (i32.const 0,
  // i8x16.splat): valid only where the engine has wasm SIMD.
  const SIMD_PROBE = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, 0x03, 0x02, 0x01, 0x00,
    0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b]);

  // Which program the page runs: "simd", or "plain" where the engine has no
  // wasm SIMD and the page has a plain program (the site's, which the
  // element names by its data-plain); the player carries only the first.
  page.program = null;
  page.start = () => {
    if (typeof WebAssembly !== "object") {
      page.showNotice("this browser cannot run the intro: it has no WebAssembly");
      return;
    }
    const element = document.getElementById("readme-intro-program");
    const simd = WebAssembly.validate(SIMD_PROBE);
    let source;
    if (simd && element.getAttribute("src")) {
      source = element.src;
    } else if (simd) {
      source = URL.createObjectURL(new Blob([element.textContent], { type: "text/javascript" }));
    } else if (element.dataset.plain) {
      source = new URL(element.dataset.plain, document.baseURI).href;
    } else {
      page.showNotice("this browser cannot run this page's intro: it lacks WebAssembly SIMD (Safari has it from 16.4)");
      return;
    }
    page.program = simd ? "simd" : "plain";
    const read = new Promise(resolve => {
      if (document.readyState === "loading")
        document.addEventListener("DOMContentLoaded", resolve, { once: true });
      else
        resolve();
    });
    // The view as the program gets it: a worker's, handed over.
    let handOver = () => ({ view, transfer: [] });
    if (view.transferControlToOffscreen && typeof Worker !== "undefined") {
      const worker = new Worker(source);
      // A page torn down around a worker still drawing and computing can
      // take WebKit's page process down with it: leaving the page ends the
      // program first.
      addEventListener("pagehide", event => {
        if (!event.persisted)
          worker.terminate();
      });
      worker.onmessage = event => page.receive(event.data);
      worker.onerror = event => page.stopped(event.message || "its script did not load");
      page.connect((message, transfer) => worker.postMessage(message, transfer));
      handOver = () => {
        const offscreen = view.transferControlToOffscreen();
        return { view: offscreen, transfer: [offscreen] };
      };
    } else {
      // The program's frames and the page's asks for sound now share one
      // thread: on a slow one the answer comes later, so more is kept ahead.
      page.audio.LEAD = 0.35;
      page.audio.LOW = 0.25;
      const script = document.createElement("script");
      script.src = source;
      script.onload = () => page.connect(message => queueMicrotask(() => window.readmeIntroProgram.receive(message)));
      script.onerror = () => page.stopped("its script did not load");
      document.body.append(script);
    }
    read.then(() => {
      const given = handOver();
      const canPlay = typeof AudioContext !== "undefined";
      page.send({ start: { search: location.search, base: document.baseURI, elements: unsent(), audio: canPlay,
        view: given.view } }, given.transfer);
      page.place();
    });
  };

  page.updateHint();
})(window.readmeIntroPage);
