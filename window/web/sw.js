// Keeps the page and its manifest for use offline: served from the cache
// first, and the cache filled again whenever the network answers.
const cacheName = "vantrel-@PROJECT_VERSION@";
const files = ["vantrel.html", "guide.html", "manifest.webmanifest", "vantrel-192.png", "vantrel-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then((cached) => {
    const fresh = fetch(event.request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put(event.request, copy));
      }
      return response;
    }).catch(() => cached || Response.error());
    return cached || fresh;
  }));
});
