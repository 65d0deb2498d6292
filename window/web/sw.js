// Keeps the page, its guide and its manifest for use offline. Each request
// goes to the network first, past the browser's HTTP cache, so that a new
// version is in use at the next launch; the cache answers when the network
// does not (offline, or no answer within a few seconds). A new worker takes
// over at once, without waiting for every tab to close; it never reloads a
// page, so an update never interrupts anyone typing.
const cacheName = "vantrel-@PROJECT_VERSION@";
const files = ["vantrel.html", "guide.html", "guide.de.html", "manifest.webmanifest", "vantrel-192.png",
  "vantrel-512.png"];
const patience = 3000;  // ms

const fresh = (request) => fetch(request, {cache: "no-cache"});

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
    if (response.ok) await (await caches.open(cacheName)).put(request, response.clone());
    return response;
  });
  event.waitUntil(network.catch(() => {}));
  const late = new Promise((resolve) => setTimeout(resolve, patience));
  const cached = () => caches.match(request, {ignoreSearch: true});
  event.respondWith(Promise.race([network, late.then(() => Promise.reject(new Error("no answer")))])
    .catch(async () => (await cached()) || network));
});
