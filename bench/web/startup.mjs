// Start-up of the page against a bare page showing one label, in the same
// headless Chromium, one after the other in rotating order: from the start
// of navigation to the first contentful paint, which for the page is the
// whole form (it is made in one step, and the paint is checked to come
// after it), and the JavaScript heap and WebAssembly memory afterwards.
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
  bare: pathToFileURL(path.join(here, 'bare.html')).href,
};

// When the window's element came into the document, before any paint.
const watch = () => {
  new MutationObserver((_, observer) => {
    if (document.getElementById('frmVantrel')) {
      window.formAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const context = await browser.newContext({ viewport: { width: 400, height: 500 } });
await context.addInitScript(watch);

async function measure(url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  const paint = await page.evaluate(() => new Promise((resolve) => {
    const done = () => {
      const fcp = performance.getEntriesByName('first-contentful-paint')[0];
      if (!fcp || window.formAt === undefined) return false;
      resolve({ fcp: fcp.startTime, formAt: window.formAt });
      return true;
    };
    if (!done()) new PerformanceObserver(() => done()).observe({ type: 'paint', buffered: true });
  }));
  if (paint.fcp < paint.formAt) throw new Error(`${url}: painted at ${paint.fcp} ms before the form at ${paint.formAt} ms`);
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const wasm = await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0));
  await page.close();
  return { ms: paint.fcp, heap: metrics.JSHeapUsedSize, wasm };
}

const results = { vantrel: [], bare: [] };
await measure(pages.bare);  // warm-up: the browser's own start
await measure(pages.vantrel);
for (let i = 0; i < rounds; ++i) {
  const order = i % 2 ? ['bare', 'vantrel'] : ['vantrel', 'bare'];
  for (const name of order) results[name].push(await measure(pages[name]));
}
await browser.close();

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const summary = {};
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    firstPaintMs: median(list.map((r) => r.ms)),
    jsHeapKB: Math.round(median(list.map((r) => r.heap)) / 1024),
    wasmMemoryKB: Math.round(median(list.map((r) => r.wasm)) / 1024),
  };
  console.log(`${name.padEnd(8)} first paint ${summary[name].firstPaintMs.toFixed(1)} ms (median of ${list.length}),` +
    ` JS heap ${summary[name].jsHeapKB} KB, WebAssembly memory ${summary[name].wasmMemoryKB} KB`);
}
console.log(`ratio ${(summary.vantrel.firstPaintMs / summary.bare.firstPaintMs).toFixed(2)} (page / bare page)`);
