"use strict";
// Full screen: the Fullscreen API where there is one and it agrees; else
// (iPhone's Safari) the page itself shows the frame alone on the whole
// visible viewport.
(page => {
  const stage = document.getElementById("stage");
  page.toggleFullscreen = () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    if (document.body.classList.contains("viewport")) {
      document.body.classList.remove("viewport");
      page.place();
      return;
    }
    const ownView = () => {
      document.body.classList.add("viewport");
      page.place();
    };
    if (stage.requestFullscreen)
      stage.requestFullscreen().catch(ownView);
    else
      ownView();
  };
})(window.readmeIntroPage);
