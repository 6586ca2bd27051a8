"use strict";
// The lines under the frame. The notice says what went wrong ({notice},
// {stopped}). The hint: while the sound is off it says so, and a tap or
// click on it turns the sound on or off; on a touch device it also says how
// to turn the page, until that has been done once. An ended presentation
// has nothing to invite to.
(page => {
  const hint = document.getElementById("hint");
  const notice = document.getElementById("notice");
  const touchDevice = matchMedia("(pointer: coarse)").matches;
  const stillFrame = new URLSearchParams(location.search).has("frame");

  // The height a line takes, in CSS pixels, as many lines as its text wraps
  // to; none while it is hidden or empty.
  const height = line => (line.hidden || !line.textContent ? 0 : line.offsetHeight);
  page.linesHeight = () => height(hint) + height(notice);
  page.layoutLines = top => {
    notice.style.top = top + "px";
    hint.style.top = top + height(notice) + "px";
  };

  // After a line changes, it takes as many lines as it now wraps to.
  function relayout() {
    page.place();
    page.layout();
  }

  page.showNotice = text => {
    notice.textContent = text;
    relayout();
  };
  page.on("notice", message => page.showNotice(message.notice));

  // The program's failures, on the page and on the console.
  page.stopped = why => {
    console.error(`readme-intro: ${why}`);
    page.showNotice(`the program stopped (${why})`);
  };
  page.on("stopped", message => page.stopped(message.stopped));

  page.muted = false;
  let turned = !touchDevice;
  page.updateHint = () => {
    const on = page.audio.running();
    let text = "";
    if (!on)
      text = page.muted ? "Sound off · tap for sound" : touchDevice ? "Tap for sound" : "Press a key or click for sound";
    if (!turned)
      text = text ? text + " · swipe to turn the page" : "Swipe to turn the page";
    const hide = stillFrame || text === "" || window.readmeIntro.state === "ended";
    if (hint.textContent === text && hint.hidden === hide)
      return;
    hint.textContent = text;
    hint.hidden = hide;
    relayout();
  };
  // The viewer has turned the page once: the hint need not say how.
  page.turned = () => {
    turned = true;
    page.updateHint();
  };
  page.on("state", message => {
    window.readmeIntro.state = message.state;
    page.updateHint();
  });

  function toggleSound() {
    page.muted = page.audio.running();
    if (page.muted)
      page.audio.context.suspend().catch(() => {});
    else
      page.audio.start();
    page.updateHint();
  }
  hint.addEventListener("click", toggleSound);
  hint.addEventListener("keydown", event => {
    if (event.key === "Enter" || event.key === " ")
      toggleSound();
  });
})(window.readmeIntroPage);
