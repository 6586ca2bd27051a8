"use strict";
// The strings the frame shows ({text}), as real text over the canvas where
// their glyphs are, in the frame's own pixels: a viewer selects and copies
// them, the browser's find lands on them, and screen readers hear each new
// page (the layer is a polite live region). Each string is stretched to the
// width the program measured for it and cut where the frame cuts it. The
// page being shown is read off its indicator, as the frame shows it.
(page => {
  const textLayer = document.getElementById("text");
  const measure = document.createElement("canvas").getContext("2d");
  page.on("text", message => {
    const runs = message.text;
    const spans = runs.map(([x, y, width, height, left, top, right, bottom, text]) => {
      const span = document.createElement("span");
      span.textContent = text;
      const size = Math.max(1, height * 0.8);
      measure.font = `${size}px sans-serif`;
      const natural = measure.measureText(text).width || 1;
      Object.assign(span.style, {
        left: x + "px", top: y + "px", height: height + "px", fontSize: size + "px", lineHeight: height + "px",
        transform: `scaleX(${width / natural})`,
        clipPath: `inset(${top - y}px ${(x + width - right) * natural / width}px ${y + height - bottom}px ` +
          `${(left - x) * natural / width}px)`,
      });
      return span;
    });
    textLayer.replaceChildren(...spans);
    for (const run of runs) {
      const indicator = /^Page: (\d+)\/\d+$/.exec(run[8]);
      if (indicator)
        window.readmeIntro.page = Number(indicator[1]);
    }
  });
  page.on("title", message => {
    document.title = message.title;
    document.getElementById("view").setAttribute("aria-label", message.title);
  });
})(window.readmeIntroPage);
