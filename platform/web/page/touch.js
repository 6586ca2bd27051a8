"use strict";
// Touch over the frame: a swipe left or right turns the page forward or
// back, a tap on its left or right third does the same, a double tap in its
// middle (two taps within 350 ms) switches full screen, as a double click
// does. The browser scrolls, zooms and navigates nothing of it
// (touch-action, overscroll-behavior).
(page => {
  const frame = document.getElementById("frame");
  let touch = null;
  let lastMiddleTap = 0;
  let lastPointer = "mouse";
  frame.addEventListener("pointerdown", event => {
    lastPointer = event.pointerType;
    if (event.pointerType !== "mouse")
      touch = { id: event.pointerId, x: event.clientX, y: event.clientY, at: event.timeStamp };
  });
  frame.addEventListener("pointercancel", () => {
    touch = null;
  });
  frame.addEventListener("pointerup", event => {
    if (!touch || event.pointerId !== touch.id || !page.facts)
      return;
    const dx = event.clientX - touch.x;
    const dy = event.clientY - touch.y;
    const quick = event.timeStamp - touch.at < 500;
    touch = null;
    const box = frame.getBoundingClientRect();
    const { left, right } = page.facts;
    if (Math.abs(dx) >= Math.max(30, box.width * 0.08) && Math.abs(dx) > 1.5 * Math.abs(dy)) {
      page.press(dx < 0 ? right : left);
      return;
    }
    if (Math.abs(dx) > 10 || Math.abs(dy) > 10 || !quick)
      return;
    const third = (event.clientX - box.left) / box.width * 3;
    if (third < 1) {
      page.press(left);
    } else if (third >= 2) {
      page.press(right);
    } else if (event.timeStamp - lastMiddleTap < 350) {
      lastMiddleTap = 0;
      page.toggleFullscreen();
    } else {
      lastMiddleTap = event.timeStamp;
    }
  });
  frame.addEventListener("dblclick", () => {
    if (lastPointer === "mouse")
      page.toggleFullscreen();
  });
})(window.readmeIntroPage);
