"use strict";
// The keys: each goes to the program as the page saw it ({key}); keyCode is
// the Windows virtual-key code the program reads. F11 switches full screen.
// Keys that would scroll a page embedding this one are the page's own. Keys
// typed into a field of the page (the studio's) are the field's.
(page => {
  const typing = event => event.target instanceof Element &&
    event.target.closest("input, textarea, select, [contenteditable]") !== null;
  window.addEventListener("keydown", event => {
    if (typing(event))
      return;
    if (event.key === "F11") {
      event.preventDefault();
      if (!event.repeat)
        page.toggleFullscreen();
      return;
    }
    if (event.keyCode >= 32 && event.keyCode <= 40)
      event.preventDefault();
    if (page.facts && (event.keyCode === page.facts.left || event.keyCode === page.facts.right))
      page.turned();
    page.send({ key: { code: event.keyCode, down: true, repeat: event.repeat } });
  });
  window.addEventListener("keyup", event => {
    if (!typing(event) && event.key !== "F11")
      page.send({ key: { code: event.keyCode, down: false, repeat: false } });
  });

  // A tap, click or swipe that turns the page reaches the program as the key
  // (facts.left or facts.right), pressed and let go.
  page.press = code => {
    page.send({ key: { code, down: true, repeat: false } });
    page.send({ key: { code, down: false, repeat: false } });
    page.turned();
  };
})(window.readmeIntroPage);
