// Keeps the game playable offline: the build's files are cached on the first load and served
// from the cache after that; a new build (build.json's version) replaces the cache.
'use strict';
const FILES = ['./', 'index.html', 'page.js', 'quillbar.js', 'quillbar.wasm', 'quillbar.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'build.json'];

async function cacheName() {
  const res = await fetch('build.json', { cache: 'no-cache' });
  return 'quillbar-' + (await res.json()).version;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(await cacheName());
    await cache.addAll(FILES);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keep = await cacheName().catch(() => null);
    if (keep)
      for (const k of await caches.keys()) if (k !== keep && k.startsWith('quillbar-')) await caches.delete(k);
    await self.clients.claim();
  })());
});

// build.json from the network when there is one (it names the build), the rest from the cache.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  if (url.pathname.endsWith('/build.json')) {
    event.respondWith(fetch(event.request).catch(() => caches.match(event.request)));
    return;
  }
  // What is fetched later (the CJK font) is kept too, for the next offline start.
  event.respondWith((async () => {
    const hit = await caches.match(event.request, { ignoreSearch: true });
    if (hit) return hit;
    const res = await fetch(event.request);
    if (res.ok && url.pathname.endsWith('.ttc')) {
      const cache = await caches.open(await cacheName().catch(() => 'quillbar-extra'));
      cache.put(event.request, res.clone());
    }
    return res;
  })());
});
