"use strict";
// Where the frame is shown. It is drawn, at its place, into one canvas over
// the whole stage whose pixels are the screen's own (its size in device
// pixels as the browser lays it out), so that no scaling of the browser's
// comes between. The program places it by its own rule and says where
// ({placed}); the lines under it stay in view, and the text layer and the
// touches take its place in CSS pixels.
(page => {
  const stage = document.getElementById("stage");
  const frame = document.getElementById("frame");
  const view = document.getElementById("view");
  const textLayer = document.getElementById("text");

  let at = { x: 0, y: 0, w: 0, h: 0 };
  let deviceSize = null;  // the view's size in device pixels, as the browser reports it

  // Asks the program where the frame goes in the stage as it is now.
  page.place = () => {
    const ratio = window.devicePixelRatio || 1;
    // The browser's own count where it agrees with the ratio (an emulated
    // ratio is not always counted in), else the ratio's.
    let width = Math.round(stage.clientWidth * ratio);
    let height = Math.round(stage.clientHeight * ratio);
    if (deviceSize && Math.abs(deviceSize.width - width) <= 1 && Math.abs(deviceSize.height - height) <= 1) {
      width = deviceSize.width;
      height = deviceSize.height;
    }
    const lines = document.body.classList.contains("viewport") ? 0 : page.linesHeight();
    const frameHeight = Math.max(1, height - Math.ceil(lines * ratio));
    page.send({ place: { width: Math.max(1, width), height: Math.max(1, height), frameHeight } });
  };

  // The frame's place, and what takes it in CSS pixels.
  page.layout = () => {
    const ratio = window.devicePixelRatio || 1;
    const { x, y, w, h } = at;
    Object.assign(frame.style, {
      left: x / ratio + "px", top: y / ratio + "px", width: w / ratio + "px", height: h / ratio + "px",
    });
    if (page.facts)
      textLayer.style.transform = `scale(${w / ratio / page.facts.width}, ${h / ratio / page.facts.height})`;
    page.layoutLines((y + h) / ratio);
  };
  page.on("placed", message => {
    at = message.placed;
    page.layout();
  });
  // Until the program has placed it, the frame is at its own size.
  page.onFacts(facts => {
    Object.assign(textLayer.style, { width: facts.width + "px", height: facts.height + "px" });
    if (at.w === 0)
      at = { x: 0, y: 0, w: facts.width, h: facts.height };
    page.layout();
  });

  // Whenever the page is resized or zoomed, moved to a screen of another
  // pixel ratio, or shown full.
  function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      page.place();
      watchRatio();
    }, { once: true });
  }
  watchRatio();
  window.addEventListener("resize", page.place);
  if (window.visualViewport)
    visualViewport.addEventListener("resize", page.place);
  document.addEventListener("fullscreenchange", page.place);
  try {
    new ResizeObserver(entries => {
      const box = entries[0].devicePixelContentBoxSize;
      if (box) {
        deviceSize = { width: box[0].inlineSize, height: box[0].blockSize };
        page.place();
      }
    }).observe(view, { box: "device-pixel-content-box" });
  } catch (e) {
    deviceSize = null;
  }
})(window.readmeIntroPage);
