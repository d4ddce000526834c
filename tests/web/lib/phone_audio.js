// Sound in the browser as a phone has it, for tests (page init scripts, run before the game):
//
//   const game = await launch(t, { initScript: [phoneAutoplayPolicy, watchPlayingSounds] });
//   await audioContextStates(game.page);   // ['suspended'] until a gesture
//   await longestPlaying(game.page);       // seconds of the longest sound playing, 0 for none
//   await setPageHidden(game.page, true);  // with hideablePage: the player leaves the page
//
// The game itself is not touched: only the browser's Web Audio objects are watched.
'use strict';

// A phone blocks sound until a gesture; headless Chromium does not, so the page's audio
// contexts start suspended here and resume() works only while a gesture is being handled.
function phoneAutoplayPolicy() {
  const Original = window.AudioContext;
  window.hrAudioContexts = [];
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      this.suspend();
      window.hrAudioContexts.push(this);
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : Promise.resolve();
    }
  };
}

// Only notes the page's audio contexts, leaving them to the browser's own policy.
function watchAudioContexts() {
  const Original = window.AudioContext;
  window.hrAudioContexts = [];
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      window.hrAudioContexts.push(this);
    }
  };
}

// A headless browser's page is never hidden: this one is hidden and shown again by
// setPageHidden(), with the events a browser sends when the player leaves the page.
function hideablePage() {
  window.hrHidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { get: () => window.hrHidden });
  Object.defineProperty(Document.prototype, 'visibilityState', {
    get: () => (window.hrHidden ? 'hidden' : 'visible'),
  });
}

const setPageHidden = (page, hidden) => page.evaluate((on) => {
  window.hrHidden = on;
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// The sound that plays is seen at the Web Audio nodes: buffer sources started and not yet
// stopped or ended, with their buffer's length (music is long, clicks are short).
function watchPlayingSounds() {
  window.hrPlaying = new Set();
  const proto = AudioBufferSourceNode.prototype;
  const start = proto.start;
  const stop = proto.stop;
  proto.start = function (...args) {
    window.hrPlaying.add(this);
    this.addEventListener('ended', () => window.hrPlaying.delete(this));
    return start.apply(this, args);
  };
  proto.stop = function (...args) {
    window.hrPlaying.delete(this);
    return stop.apply(this, args);
  };
}

const audioContextStates = (page) =>
  page.evaluate(() => window.hrAudioContexts.map((context) => context.state));

const longestPlaying = (page) => page.evaluate(() => Math.max(0, ...[...window.hrPlaying]
  .map((node) => (node.buffer ? node.buffer.duration : 0))));

module.exports = {
  phoneAutoplayPolicy, watchAudioContexts, watchPlayingSounds, hideablePage, setPageHidden,
  audioContextStates, longestPlaying,
};
