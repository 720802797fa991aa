// Runs inside the game's module before main: where the game finds its files, and the save
// folder in IndexedDB, read in before the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV.QUILLBAR_ASSETS_DIR = '/assets';
  ENV.QUILLBAR_SOUNDS_DIR = '/sounds';
  ENV.QUILLBAR_DATA_DIR = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save-folder');
  FS.syncfs(true, function (err) {
    if (err && Module['onSaveError']) Module['onSaveError'](err);
    if (!err && Module['onSaveFolderReady']) Module['onSaveFolderReady']();
    removeRunDependency('save-folder');
  });
});
