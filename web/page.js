// The page around the game: loading with a progress bar, errors a player can read, the
// one-tab lock on the save, the save's trips to IndexedDB, full screen, the service worker,
// and the frame times a test reads.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const page = (window.qb = { log: [], frames: [], firstFrameMs: null, errors: [], syncs: 0 });

  function showError(title, text) {
    page.errors.push(title);
    $('error-title').textContent = title;
    $('error-text').textContent = text;
    $('error').style.display = 'flex';
    $('loading').style.display = 'none';
  }
  page.showError = showError;

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  const mb = (n) => (n / 1048576).toFixed(1) + ' MB';
  function progress(loaded, total) {
    $('fill').style.width = total ? Math.min(100, (100 * loaded) / total).toFixed(1) + '%' : '0';
    $('status').textContent = total ? 'Loading ' + mb(loaded) + ' of ' + mb(total) : 'Loading…';
  }

  // Fetches the named files with one bar over all of them; sizes are the unpacked ones the
  // build wrote, since a compressed response's length is not what its reader counts.
  async function fetchAll(names, sizes) {
    const total = names.reduce((s, n) => s + (sizes[n] || 0), 0);
    let loaded = 0;
    progress(0, total);
    return Promise.all(
      names.map(async (name) => {
        const res = await fetch(name);
        if (!res.ok) throw new Error(name + ': ' + res.status + ' ' + res.statusText);
        const reader = res.body.getReader();
        const parts = [];
        let size = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          parts.push(value);
          size += value.length;
          loaded += value.length;
          progress(loaded, total);
        }
        const out = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
          out.set(p, at);
          at += p.length;
        }
        return out.buffer;
      }),
    );
  }

  function outOfMemory(what) {
    return /out of memory|Cannot enlarge memory|OOM/i.test(String(what));
  }

  // The save folder (/save) goes to IndexedDB after each of the game's writes: the writes of
  // one save come in one turn of the loop, and one sync follows them.
  let syncQueued = false,
    syncing = false,
    syncAgain = false,
    afterSync = [];
  // then, if given, runs once a sync that began after this call has finished.
  function syncSave(then) {
    if (then) afterSync.push(then);
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    const waiting = afterSync;
    afterSync = [];
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        page.errors.push('save sync: ' + err);
        console.error('save: IndexedDB refused the save', err);
      }
      page.syncs++;
      for (const f of waiting) f();
      if (syncAgain) {
        syncAgain = false;
        syncSave();
      }
    });
  }
  function queueSync(path) {
    if (typeof path !== 'string' || path.indexOf('/save/') !== 0 || syncQueued) return;
    syncQueued = true;
    setTimeout(() => {
      syncQueued = false;
      syncSave();
    }, 0);
  }
  // After IndexedDB has filled the save folder: from now on a change there is the game's.
  function watchSaveFolder() {
    const watch = (name, pathOf) => {
      const real = FS[name];
      FS[name] = function () {
        const r = real.apply(this, arguments);
        queueSync(pathOf.apply(null, arguments));
        return r;
      };
    };
    watch('write', (stream) => stream && stream.path);
    watch('unlink', (path) => path);
    watch('rename', (from, to) => to);
    watch('truncate', (path) => path);
    watch('ftruncate', (fd) => (FS.getStream(fd) || {}).path);
    page.saveReady = true;
  }
  page.flush = function (then) {
    if (!page.saveReady) return then && then();
    if (Module._qb_page_hidden) Module._qb_page_hidden();
    syncSave(then);
  };

  // The CJK font (5 MB) comes only with a CJK language: the system's on a first visit, else
  // the one the game last asked it for.
  const CJK_FONT = 'wqy-microhei.ttc';
  const CJK_PATH = '/usr/share/fonts/truetype/wqy/' + CJK_FONT;
  function wantsCjk() {
    const chosen = localStorage.getItem('qbFonts');
    if (chosen) return chosen === 'cjk';
    return /^(zh|ja|ko)\b/i.test(navigator.language || '');
  }
  // The game met a CJK character it has no font for: the save is written, and the page starts
  // again with the font.
  function needsFont(kind) {
    if (kind !== 'cjk' || page.fontReload || page.cjkLoaded) return;
    page.fontReload = true;
    localStorage.setItem('qbFonts', 'cjk');
    $('status').textContent = 'Loading the font for this language…';
    $('fill').style.width = '0';
    $('loading').style.display = 'flex';
    page.flush(() => location.reload());
  }

  // The last line of the game's trace, or null before there is one.
  page.trace = function () {
    try {
      const path = '/tmp/trace.jsonl';
      const size = FS.stat(path).size;
      const n = Math.min(size, 1 << 16);
      const buf = new Uint8Array(n);
      const fd = FS.open(path, 'r');
      FS.read(fd, buf, 0, n, size - n);
      FS.close(fd);
      const lines = new TextDecoder().decode(buf).trimEnd().split('\n');
      return JSON.parse(lines[lines.length - 1]);
    } catch (e) {
      return null;
    }
  };

  function recordFrames() {
    let last = performance.now();
    const tick = (t) => {
      page.frames.push(t - last);
      if (page.frames.length > 7200) page.frames.splice(0, 3600);
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  // The game's log, kept for a test to read; its first-frame line ends the loading screen.
  function logLine(line, err) {
    page.log.push(line);
    if (page.log.length > 2000) page.log.splice(0, 1000);
    (err ? console.warn : console.log)(line);
    const m = /start: first frame (\d+) ms/.exec(line);
    if (m) {
      page.firstFrameMs = +m[1];
      $('loading').style.display = 'none';
    }
  }

  const cannotLoad = (e) =>
    showError('The game could not load', 'Its files did not arrive (' + e.message + ').');

  async function start() {
    if (!hasWebGl2()) {
      showError(
        'This browser cannot show the game',
        'Quillbar needs WebGL 2, which this browser or its graphics settings do not offer. ' +
          'Try a current Chrome, Firefox, Edge or Safari, or turn on hardware acceleration.',
      );
      return;
    }
    let build, wasm, data, cjk;
    const files = ['quillbar.wasm', 'quillbar.data'];
    if (wantsCjk()) files.push(CJK_FONT);
    try {
      build = await (await fetch('build.json', { cache: 'no-cache' })).json();
      [wasm, data, cjk] = await fetchAll(files, build.sizes);
    } catch (e) {
      cannotLoad(e);
      return;
    }
    $('status').textContent = 'Starting…';
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    // ?trace: the game writes what a test needs to see (buttons, money, crosshair) where
    // qb.trace() reads it.
    const traced = new URLSearchParams(location.search).has('trace');
    window.Module = {
      canvas: $('canvas'),
      arguments: traced ? ['--trace', '/tmp/trace.jsonl'] : [],
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => logLine(line, false),
      printErr: (line) => logLine(line, true),
      onSaveFolderReady: watchSaveFolder,
      qbNeedsFont: needsFont,
      preRun: [
        () => {
          if (!cjk) return;
          page.cjkLoaded = true;
          FS.mkdirTree(CJK_PATH.slice(0, CJK_PATH.lastIndexOf('/')));
          FS.writeFile(CJK_PATH, new Uint8Array(cjk));
        },
      ],
      onSaveError: (err) =>
        showError(
          'The browser refused storage',
          'Quillbar keeps its save in this browser, and the browser does not allow it (' +
            err +
            '). Private windows and some privacy settings do that.',
        ),
      onAbort: (what) => {
        if (outOfMemory(what))
          showError(
            'The game ran out of memory',
            'The browser could not give Quillbar the memory it needs. Close other tabs and reload.',
          );
        else showError('The game stopped', 'Something went wrong (' + what + '). Reload to play on.');
      },
      onExit: () => showError('The game has closed', 'Reload the page to play again.'),
    };
    window.addEventListener('error', (e) => {
      if (outOfMemory(e.message)) Module.onAbort(e.message);
    });
    recordFrames();
    const script = document.createElement('script');
    script.src = 'quillbar.js';
    script.onerror = () => cannotLoad(new Error('quillbar.js'));
    document.body.appendChild(script);
  }

  // The game and its save stay in one tab: a second one says so and leaves the save alone.
  function withLock(run) {
    if (!navigator.locks) return run();
    navigator.locks.request('quillbar-save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        page.refused = true;
        showError(
          'Quillbar is open in another tab',
          'The game runs in one tab at a time so that one save never overwrites another. ' +
            'Close the other tab, then reload this one.',
        );
        return;
      }
      run();
      return new Promise(() => {}); // held as long as the page lives
    });
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') page.flush();
  });
  window.addEventListener('pagehide', () => page.flush());
  // No page scroll, pinch or double-tap zoom under the game's fingers.
  for (const ev of ['touchstart', 'touchmove', 'gesturestart'])
    document.addEventListener(ev, (e) => e.target.tagName !== 'BUTTON' && e.preventDefault(), {
      passive: false,
    });

  const full = $('full');
  if (document.fullscreenEnabled) full.style.display = 'block';
  full.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(
      () => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape').catch(() => {}),
      () => {},
    );
  });
  document.addEventListener('fullscreenchange', () => {
    full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });

  // The save as a file: the save folder's files (the store and its journal) in a tar, which
  // the desktop build reads when unpacked into its data folder. Loading one replaces this
  // browser's save and starts the game again with it.
  function tarOf(files) {
    const parts = [];
    const enc = new TextEncoder();
    for (const [name, data] of files) {
      const h = new Uint8Array(512);
      const put = (s, at) => h.set(enc.encode(s), at);
      put(name, 0);
      put('0000644\0', 100);
      put('0000000\0', 108);
      put('0000000\0', 116);
      put(data.length.toString(8).padStart(11, '0') + '\0', 124);
      put(Math.floor(Date.now() / 1000).toString(8).padStart(11, '0') + '\0', 136);
      put('        ', 148);
      put('0', 156);
      put('ustar\x0000', 257);
      let sum = 0;
      for (const b of h) sum += b;
      put(sum.toString(8).padStart(6, '0') + '\0 ', 148);
      parts.push(h, data, new Uint8Array((512 - (data.length % 512)) % 512));
    }
    parts.push(new Uint8Array(1024));
    return new Blob(parts, { type: 'application/x-tar' });
  }
  function untar(buf) {
    const bytes = new Uint8Array(buf);
    const dec = new TextDecoder();
    const files = [];
    for (let at = 0; at + 512 <= bytes.length; ) {
      const h = bytes.subarray(at, at + 512);
      const name = dec.decode(h.subarray(0, 100)).replace(/\0.*$/s, '');
      if (!name) break;
      const size = parseInt(dec.decode(h.subarray(124, 136)).replace(/\0.*$/s, '').trim(), 8);
      if (!(size >= 0)) throw new Error('not a save file');
      files.push([name, bytes.slice(at + 512, at + 512 + size)]);
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }
  const SAVE_FILES = /^preferences\.sqlite(-wal)?$/;
  $('export').addEventListener('click', () => {
    if (!page.saveReady) return;
    page.flush(() => {
      const files = FS.readdir('/save')
        .filter((n) => SAVE_FILES.test(n))
        .map((n) => [n, FS.readFile('/save/' + n)]);
      const a = document.createElement('a');
      a.href = URL.createObjectURL(tarOf(files));
      a.download = 'quillbar-save.tar';
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    });
  });
  $('import-file').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    if (!file || !page.saveReady) return;
    let files;
    try {
      files = untar(await file.arrayBuffer()).filter(([n]) => SAVE_FILES.test(n));
      if (!files.some(([n]) => n === 'preferences.sqlite')) throw new Error('no save in it');
    } catch (err) {
      alert('That file is not a Quillbar save (' + err.message + ').');
      return;
    }
    // The game stops writing first; then the folder holds only the loaded save.
    Module.pauseMainLoop && Module.pauseMainLoop();
    for (const n of FS.readdir('/save')) if (n !== '.' && n !== '..') FS.unlink('/save/' + n);
    for (const [n, data] of files) FS.writeFile('/save/' + n, data);
    syncSave(() => location.reload());
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker:', e));

  withLock(start);
})();
