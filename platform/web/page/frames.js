"use strict";
// The program's frames follow the page's animation frames, which follow the
// display: each time the program asks for one ({nextFrame}, with the frames
// it has composed so far), the page says when it has it ({frame}).
(page => {
  page.framesComposed = 0;
  page.on("nextFrame", message => {
    page.framesComposed = message.nextFrame;
    requestAnimationFrame(() => page.send({ frame: true }));
  });

  // The frame as the program composed it (ImageData of the program's own
  // size) whatever size it is shown at: for a page that embeds the intro, a
  // still of it.
  const snapshots = new Map();
  let snapshotCount = 0;
  window.readmeIntro.snapshot = () => new Promise(resolve => {
    snapshots.set(++snapshotCount, resolve);
    page.send({ snapshot: snapshotCount });
  });
  page.on("pixels", message => {
    snapshots.get(message.snapshot)(new ImageData(message.pixels, message.width, message.height));
    snapshots.delete(message.snapshot);
  });
})(window.readmeIntroPage);
