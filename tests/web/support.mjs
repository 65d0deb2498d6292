// What the page tests share: the page, the control table it is made from,
// the typed examples, and a browser with no network.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const build = path.resolve(process.env.VANTREL_WEB_BUILD || path.join(root, 'build/web'));
export const pageFile = path.join(build, 'vantrel.html');
export const pageUrl = pathToFileURL(pageFile).href;

// The table and the examples, as the program's own C++ headers give them.
export const table = JSON.parse(
  execFileSync(process.execPath, [path.join(build, 'tests/web/table_json.js')], { encoding: 'utf8' }));
export const controls = table.controls;
export const byName = Object.fromEntries(controls.map((c) => [c.name, c]));
export const example = (prefix) => table.examples.find((e) => e.name.startsWith(prefix + '_'));

// The value boxes in their fixed order, and the Tab stops in Tab order.
export const boxes = controls.filter((c) => c.box >= 0).sort((a, b) => a.box - b.box).map((c) => c.name);
export const tabStops = controls.filter((c) => c.tab >= 0 && ['value', 'verdict', 'picture'].includes(c.kind))
  .sort((a, b) => a.tab - b.tab).map((c) => c.name);

// Where a control is in the window, in CSS pixels: its place plus its
// containers' places.
export function placeInWindow(name) {
  let x = 0, y = 0;
  for (let c = byName[name]; c; c = byName[c.container]) {
    x += c.left;
    y += c.top;
  }
  const c = byName[name];
  return { x, y, width: c.width, height: c.height };
}

// The verdict colours: Trade on light blue, Dont Trade on red.
export const verdictColour = (verdict) => (verdict === 'Trade' ? 'rgb(128, 128, 255)' : 'rgb(255, 0, 0)');

export const picture = (name) => readFileSync(path.join(root, 'res/web', name + '.png')).toString('base64');

export const chromiumArgs = ['--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-features=Translate,MediaRouter', '--font-render-hinting=none'];

// Reads, in the page, every value box's text and every verdict box's colour.
export function readBoxesScript(names) {
  return names.map((n) => {
    const e = document.getElementById(n);
    return { text: e.value, back: getComputedStyle(e).backgroundColor };
  });
}
