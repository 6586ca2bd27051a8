"use strict";
// The sound, on the page, which alone has Web Audio. It may start only
// within a gesture: the first key, click or touch resumes the context and
// starts a short silent buffer, as phones ask. So does the next after a call
// or the lock screen has left the context "interrupted" (iPhone's Safari),
// or the page resumes it when shown again. Until then, and while the page is
// away or the sound is off, the song goes on and what is mixed is dropped.
// The page asks the program for sound every so often ({want}), one request
// at a time, and plays what comes back ({audio: "play"}).
(page => {
  const audio = {
    context: null,
    rate: 0,
    most: 0,          // frames the program mixes for one request at most
    next: 0,          // when the next mixed sound starts, in the context's time
    gaps: 0,          // times the queued sound ran dry while it played
    droppedUntil: 0,  // until when sound was dropped, in the page's time (ms)
    sources: new Set(),
    // Seconds of sound kept queued ahead: topped up to LEAD once it is below
    // LOW, so that a slow frame does not starve it and most frames queue
    // nothing (each buffer queued costs the page's thread).
    LEAD: 0.25,
    LOW: 0.15,
    ASK_EVERY: 40,      // ms
    asking: false,      // a request is with the program
    timer: 0,
    open(rate, most) {
      // iPhone's Safari lets its ringer switch mute Web Audio unless the
      // page's audio session says it plays back.
      if (navigator.audioSession)
        navigator.audioSession.type = "playback";
      try {
        this.context = new AudioContext({ sampleRate: rate });
      } catch (e) {
        return;
      }
      this.rate = this.context.sampleRate;
      this.most = most;
      this.next = 0;
      this.droppedUntil = performance.now();
      this.context.onstatechange = page.updateHint;
      this.asking = false;
      clearInterval(this.timer);
      this.timer = setInterval(() => this.ask(), this.ASK_EVERY);
      page.updateHint();
    },
    ask() {
      if (this.asking)
        return;
      const frames = Math.min(this.wanted(), this.most);
      if (frames > 0) {
        this.asking = true;
        page.send({ want: frames });
      }
    },
    close() {
      clearInterval(this.timer);
      for (const source of this.sources)
        source.stop();
      this.sources.clear();
      if (this.context)
        this.context.close().catch(() => {});
      this.context = null;
      page.updateHint();
    },
    running() {
      return this.context !== null && this.context.state === "running" && !page.muted;
    },
    wanted() {
      if (!this.context)
        return 0;
      if (!this.running()) {
        // What the song played meanwhile, dropped; after a long time away,
        // no more than one request's worth, so the song skips ahead no
        // further than that.
        const now = performance.now();
        this.droppedUntil = Math.max(this.droppedUntil, now - this.most * 1000 / this.rate);
        const frames = Math.floor((now - this.droppedUntil) * this.rate / 1000);
        this.droppedUntil += frames * 1000 / this.rate;
        return frames;
      }
      const now = this.context.currentTime;
      if (this.next < now) {
        // The queue ran dry (or had not started): a gap in the sound.
        if (this.next > 0)
          this.gaps++;
        this.next = now + 0.02;
      }
      if (this.next - now > this.LOW)
        return 0;
      return Math.max(0, Math.ceil((now + this.LEAD - this.next) * this.rate));
    },
    play(samples, frames) {
      this.asking = false;
      if (!this.running())
        return;
      const buffer = this.context.createBuffer(2, frames, this.rate);
      const left = buffer.getChannelData(0);
      const right = buffer.getChannelData(1);
      for (let i = 0; i < frames; i++) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
      }
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.onended = () => this.sources.delete(source);
      this.sources.add(source);
      source.start(this.next);
      this.next += frames / this.rate;
      window.readmeIntro.audioFramesPlayed += frames;
    },
    // Within a gesture.
    start() {
      const context = this.context;
      if (!context || page.muted || context.state === "running")
        return;
      context.resume().catch(() => {});
      const silence = context.createBufferSource();
      silence.buffer = context.createBuffer(1, 1, context.sampleRate);
      silence.connect(context.destination);
      silence.start(0);
    },
  };
  page.audio = audio;

  page.on("audio", message => {
    if (message.audio === "open")
      audio.open(message.rate, message.most);
    else if (message.audio === "close")
      audio.close();
    else if (message.audio === "play")
      audio.play(message.samples, message.frames);
  });

  for (const gesture of ["pointerdown", "pointerup", "touchend", "click", "keydown"])
    window.addEventListener(gesture, () => audio.start(), true);

  // Back from a hidden tab or a locked phone: the sound goes on from where
  // the song is, with nothing queued meanwhile played in a burst.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible" && audio.context && !page.muted && audio.context.state !== "running")
      audio.context.resume().catch(() => {});
    page.updateHint();
  });
})(window.readmeIntroPage);
