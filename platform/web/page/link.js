"use strict";
// The page's side of the program: what pages that embed the intro read
// (window.readmeIntro), and the link to the program's side
// (platform/web/program_side.js), which runs in a worker where the browser
// can hand it the view canvas, else in the page itself. Either way the two
// sides only pass messages. The other scripts of the page each add their
// part to readmeIntroPage and take the messages of their kind (on).
window.readmeIntro = { state: "loading", page: 1, audioFramesPlayed: 0 };

window.readmeIntroPage = (() => {
  const page = {};

  // Messages to the program, queued until it is there.
  let toProgram = null;
  const queued = [];
  page.send = (message, transfer = []) => {
    if (toProgram)
      toProgram(message, transfer);
    else
      queued.push([message, transfer]);
  };
  page.connect = link => {
    toProgram = link;
    for (const [message, transfer] of queued.splice(0))
      link(message, transfer);
  };

  // Messages from the program: each kind ({state}, {text}, ...) to the parts
  // that take it.
  const takers = {};
  page.on = (kind, take) => {
    (takers[kind] = takers[kind] || []).push(take);
  };
  page.receive = message => {
    for (const kind of Object.keys(message)) {
      if (takers[kind]) {
        for (const take of takers[kind])
          take(message);
        return;
      }
    }
  };

  // What the program says of itself before its first frame: its frame's
  // size (width, height), the key codes of Left and Right (left, right),
  // which a tap or a swipe turns the page with, and the names of the
  // release's files (files); null until then.
  page.facts = null;
  const waitingForFacts = [];
  page.onFacts = take => (page.facts ? take(page.facts) : waitingForFacts.push(take));
  page.on("facts", message => {
    page.facts = message.facts;
    for (const take of waitingForFacts.splice(0))
      take(page.facts);
  });

  return page;
})();
