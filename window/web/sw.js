// Keeps the page, its guide and its manifest for use offline. Each request
// is answered from the cache at once, whatever the network does (offline,
// or connected and never answering); meanwhile the network is asked past
// the browser's HTTP cache, and its answer kept for the next launch, so
// that a new version is in use then. A new worker takes over at once,
// without waiting for every tab to close; it never reloads a page, so an
// update never interrupts anyone typing.
const cacheName = "vantrel-@PROJECT_VERSION@";
const files = ["vantrel.html", @VANTREL_GUIDE_FILES@, "manifest.webmanifest", "vantrel-192.png",
  "vantrel-512.png"];

const fresh = (request) => fetch(request, {cache: "no-cache"});
// One copy of each file, whatever the query of the address it was asked by.
const kept = (request) => {
  const url = new URL(request.url);
  url.search = "";
  return url.href;
};

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(files.map((file) => fresh(new Request(file))
      .then((response) => response.ok && cache.put(file, response)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const network = fresh(request).then(async (response) => {
    // Not into a cache that a newer worker has dropped meanwhile.
    if (response.ok && (await caches.has(cacheName))) {
      await (await caches.open(cacheName)).put(kept(request), response.clone());
    }
    return response;
  });
  event.waitUntil(network.catch(() => {}));
  event.respondWith(caches.match(kept(request)).then((cached) => cached || network));
});
