// The game offline: the build's files are kept at install, the page comes from the network when
// there is one (so a new build shows at the next visit) and from the cache when there is none.
// The build fills in the cache name and the file list.
'use strict';
const CACHE = '@CACHE_NAME@';
const FILES = @CACHED_FILES@;
// A page request that takes longer than this falls back to the kept page.
const kPageTimeoutMs = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('saltwake-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function page(request) {
  const fromNetwork = fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put('index.html', copy));
    }
    return response;
  });
  const late = new Promise((resolve, reject) => setTimeout(() => reject(new Error('slow network')), kPageTimeoutMs));
  return Promise.race([fromNetwork, late]).catch(() =>
    caches.match('index.html', { cacheName: CACHE }).then((kept) => kept || fromNetwork));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (request.mode === 'navigate' || url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE, ignoreSearch: true })
    .then((kept) => kept || fetch(request)));
});
