// The page around the game: the Emscripten module's settings, the loading indicator, the
// full-screen landscape request, offline play and durable storage, and the page's own texts in
// the player's language. The engine calls hrRequestLandscape(), hrShowProblem(),
// hrShowNotice() (engine/platform/hosts/web/page.cpp) and hrSetLanguage()
// (engine/platform/services/shell_language.cpp).
(function () {
  'use strict';

  var root = document.documentElement;
  var loadingText = document.getElementById('loading-text');
  var loadingBar = document.getElementById('loading-bar');
  var query = new URLSearchParams(location.search);

  // The page's texts, of every language of the game, come from its strings tables
  // (page-text.js, written by web/page_text.mjs); the first language is English.
  var PAGE_TEXT = window.hrPageText || { codes: ['en'], strings: { en: {} } };
  var CODES = PAGE_TEXT.codes;

  // A locale's language part matched against the codes ("de-AT" is de, "pt-PT" pt-BR), as the
  // game reads the device's locale (game/text/languages.cpp).
  function languagePart(tag) {
    return /^[A-Za-z]*/.exec(String(tag))[0].toLowerCase();
  }
  function languageOfLocale(locale) {
    var wanted = languagePart(locale);
    for (var i = 0; wanted && i < CODES.length; ++i) {
      if (languagePart(CODES[i]) === wanted) return CODES[i];
    }
    return null;
  }
  function browserLanguage() {
    var locales = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ''];
    for (var i = 0; i < locales.length; ++i) {
      var code = languageOfLocale(locales[i]);
      if (code) return code;
    }
    return null;
  }
  // Until the game says which it speaks: the address's ?lang (one of the codes, exactly), else
  // the browser's first language the game has, else English.
  var asked = query.get('lang');
  var language = (CODES.indexOf(asked) >= 0 && asked) || browserLanguage() || CODES[0];

  // A key of no table shows as itself, as in the game.
  function text(key) {
    var table = PAGE_TEXT.strings[language] || {};
    var english = PAGE_TEXT.strings[CODES[0]] || {};
    return table[key] || english[key] || key;
  }
  // Every element with a data-text key shows that key's text; always as plain text.
  function showTexts() {
    root.lang = language;
    document.querySelectorAll('[data-text]').forEach(function (element) {
      var shown = text(element.getAttribute('data-text'));
      if (element.textContent !== shown) element.textContent = shown;
    });
  }
  function say(element, key) {
    element.setAttribute('data-text', key);
    showTexts();
  }
  showTexts();

  // The game names its language on starting and whenever the player picks another.
  window.hrSetLanguage = function (code) {
    if (CODES.indexOf(code) < 0 || code === language) return;
    language = code;
    showTexts();
  };

  // The messages, by name: each is the text of "page_" + name.
  function showProblem(name) {
    root.classList.remove('hr-running');
    root.classList.add('hr-failed');
    say(loadingText, 'page_' + name);
  }
  window.hrShowProblem = showProblem;

  // A message over the game for a few seconds; the game goes on under it.
  var message = document.getElementById('notice');
  var noticeTimer = 0;
  window.hrShowNotice = function (name) {
    say(message, 'page_' + name);
    root.classList.add('hr-notice');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      root.classList.remove('hr-notice');
    }, 8000);
  };

  // A few game options may come from the page's address (?ads=off, ?autoplay=1, ?scene=Level3,
  // ?step=fixed, ?lang=de), for demos and tests. Only these fixed pairs and level names are
  // passed on: never other text taken from the address.
  var URL_OPTIONS = [
    { name: 'ads', value: 'off', args: ['--ads', 'off'] },
    { name: 'ads', value: 'on', args: ['--ads', 'on'] },
    { name: 'autoplay', value: '1', args: ['--autoplay'] },
    // Every frame one sixtieth of a second, however long it took: a slow machine (a test's
    // software renderer) then plays as a phone at 60 frames a second would, only slower.
    { name: 'step', value: 'fixed', args: ['--fixed-dt', '0.0166667'] },
  ];
  // The game's languages, from its own list.
  CODES.forEach(function (code) {
    URL_OPTIONS.push({ name: 'lang', value: code, args: ['--language', code] });
  });
  // The renderer's test scene, for checking the page draws what the desktop window draws.
  URL_OPTIONS.push({ name: 'scene', value: 'Fixture', args: ['--scene', 'Fixture'] });
  function argumentsFromAddress() {
    var args = [];
    URL_OPTIONS.forEach(function (option) {
      if (query.get(option.name) === option.value) args = args.concat(option.args);
    });
    // A level by its number, whatever the game's count; the game names one it lacks.
    var scene = query.get('scene');
    if (scene !== null && /^Level[1-9][0-9]?$/.test(scene)) args = args.concat(['--scene', scene]);
    return args;
  }

  // The loading screen's pictures come beside the page, not in the asset package: the game
  // reads them where its other sprites are, so they are written there before it starts.
  var SPLASH_PICTURES = [@HR_SPLASH_PICTURES@];
  function shareSplashPictures() {
    Module.FS_createPath('/', 'assets/sprites', true, true);
    SPLASH_PICTURES.forEach(function (name) {
      var file = 'splash/' + name + '.png';
      Module.addRunDependency(file);
      fetch(file)
        .then(function (response) {
          if (!response.ok) throw new Error(file + ': ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (body) {
          Module.FS_createDataFile('/assets/sprites', name + '.png', new Uint8Array(body), true,
                                   false, false);
          Module.removeRunDependency(file);
        })
        .catch(function (error) {
          console.error('error: ' + error);
          showProblem('load_failed');
        });
    });
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromAddress(),
    preRun: [shareSplashPictures],
    // Emscripten reports the asset package's download as "Downloading data... (got/total)".
    setStatus: function (status) {
      var progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status);
      if (progress) loadingBar.style.width = (100 * progress[1] / progress[2]).toFixed(1) + '%';
    },
    // The engine writes its log to stderr, errors and warnings marked; the console shows
    // them at their level.
    printErr: function (line) {
      if (/^error: /.test(line)) console.error(line);
      else if (/^warning: /.test(line)) console.warn(line);
      else console.log(line);
    },
    onAbort: function () {
      showProblem('game_stopped');
    },
  };

  // Browsers lock the orientation only in full screen, and allow both only from a gesture, so
  // this runs inside a touch handler. Where neither is possible the turn notice remains.
  var landscapeAsked = false;
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').catch(function () {});
    }
  }
  window.hrRequestLandscape = function () {
    if (landscapeAsked) return;
    landscapeAsked = true;
    var enter = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!enter || document.fullscreenElement || document.webkitFullscreenElement) {
      lockLandscape();
      return;
    }
    var entered = enter.call(root, { navigationUI: 'hide' });
    if (entered && entered.then) {
      entered.then(lockLandscape, function () {});
    } else {
      lockLandscape();
    }
  };

  // The notice covers the canvas in portrait, so it takes the first touch itself.
  var notice = document.getElementById('turn-notice');
  notice.addEventListener('touchend', function (event) {
    event.preventDefault();
    window.hrRequestLandscape();
  });
  ['touchstart', 'touchmove', 'contextmenu'].forEach(function (type) {
    notice.addEventListener(type, function (event) {
      event.preventDefault();
    });
  });
  // No long-press or right-click menus over the game.
  ['canvas', 'loading'].forEach(function (id) {
    document.getElementById(id).addEventListener('contextmenu', function (event) {
      event.preventDefault();
    });
  });

  // Plays offline after one visit. The worker comes only once the game runs: by then every
  // file is in the browser's cache, where the worker's copies come from, so a first visit on
  // a slow connection downloads the game once, not twice.
  if ('serviceWorker' in navigator) {
    window.addEventListener('hr-ready', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('offline play is not available: ' + error);
      });
    });
    // A new build's worker takes over as soon as it has cached its files. Before the first
    // frame the page starts again, so no file of the old build mixes with the new ones; once
    // the game runs, everything it needs is loaded and the new build comes with the next visit.
    var updating = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (updating && !window.hrReady) location.reload();
      updating = true;
    });
  }

  // Progress is kept in localStorage; ask the browser not to clear it under storage pressure.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log('durable storage ' + (granted ? 'granted' : 'not granted'));
    });
  }
})();
