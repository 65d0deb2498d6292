// Start-up of the page against the same form as static HTML with no script
// (made by the build) and against a bare page showing one label, in the
// same headless Chromium, one after the other in rotating order: from the
// start of navigation to the browser's own first contentful paint. Nothing
// is evaluated in a page until the browser has reported its first
// contentful paint and its load (CDP lifecycle events), so the bench's own
// script cannot delay the paint it measures. The browser gives that paint
// in steps of 4 ms; the same paint from the commit of the navigation, as
// the lifecycle events time it to the microsecond, shows what a step hides.
// Also: when each page was parsed and loaded, and the JavaScript heap
// afterwards.
// Usage: node bench/web/startup.mjs [rounds] [build dir]   (from tests/web's node_modules)
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

const rounds = Number(process.argv[2] || 40);
const build = path.resolve(process.argv[3] || path.join(root, 'build/web'));
const pages = {
  vantrel: pathToFileURL(path.join(build, 'vantrel.html')).href,
  static: pathToFileURL(path.join(build, 'vantrel-static.html')).href,
  bare: pathToFileURL(path.join(here, 'bare.html')).href,
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const context = await browser.newContext({ viewport: { width: 400, height: 500 } });

async function measure(url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.enable');
  await cdp.send('Page.setLifecycleEventsEnabled', { enabled: true });
  await cdp.send('Performance.enable');
  const seen = new Map();
  const events = new Promise((resolve) => {
    cdp.on('Page.lifecycleEvent', ({ name, timestamp }) => {
      seen.set(name, timestamp);
      if (seen.has('firstContentfulPaint') && seen.has('load')) resolve();
    });
  });
  await page.goto(url, { waitUntil: 'commit' });
  await events;
  // Read only once the paint and the load are in.
  const times = await page.evaluate(() => new Promise((resolve) => setTimeout(() => {
    const fcp = performance.getEntriesByName('first-contentful-paint')[0].startTime;
    const nav = performance.getEntriesByType('navigation')[0];
    resolve({ fcp, parsed: nav.domInteractive, loaded: nav.loadEventEnd });
  }, 50)));
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await page.close();
  const committed = 1000 * (seen.get('firstContentfulPaint') - seen.get('init'));
  return { ...times, committed, heap: metrics.JSHeapUsedSize };
}

const results = { vantrel: [], static: [], bare: [] };
for (const url of Object.values(pages)) await measure(url);  // warm-up: the browser's own start
const names = Object.keys(pages);
for (let i = 0; i < rounds; ++i) {
  const order = names.map((_, k) => names[(i + k) % names.length]);
  for (const name of order) results[name].push(await measure(pages[name]));
}
await browser.close();

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const summary = {};
for (const [name, list] of Object.entries(results)) {
  summary[name] = Object.fromEntries(['fcp', 'committed', 'parsed', 'loaded', 'heap'].map((k) => [k, median(list.map((r) => r[k]))]));
  const s = summary[name];
  console.log(`${name.padEnd(8)} first contentful paint ${s.fcp.toFixed(1)} ms (${s.committed.toFixed(2)} ms from commit),` +
    ` parsed ${s.parsed.toFixed(1)} ms,` +
    ` loaded ${s.loaded.toFixed(1)} ms (medians of ${list.length}), JS heap ${Math.round(s.heap / 1024)} KB`);
}
const ratio = (a, b) => `${(a.fcp / b.fcp).toFixed(2)} (from commit ${(a.committed / b.committed).toFixed(2)})`;
console.log(`ratio ${ratio(summary.vantrel, summary.static)} (page / the same form as static HTML)`);
console.log(`ratio ${ratio(summary.vantrel, summary.bare)} (page / bare page)`);
console.log(`ratio ${ratio(summary.static, summary.bare)} (the same form as static HTML / bare page)`);
