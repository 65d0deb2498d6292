// What the page tests share: the page, the control table it is made from,
// the typed examples, and a browser with no network.
import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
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
export const example = (name) => {
  const found = table.examples.find((e) => e.name === name);
  if (!found) throw new Error(`no plan example ${name}`);
  return found;
};

// The window once the program has taken it over.
export const ready = '#frmVantrel:not([aria-busy])';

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

// Whether a computed background-image is the picture file of res/ named
// (a JPEG in base64, a vector picture percent-encoded as text).
export function showsPicture(backgroundImage, file) {
  const data = readFileSync(path.join(root, 'res', file));
  if (!file.endsWith('.svg')) return backgroundImage.includes(data.toString('base64'));
  const url = /url\("data:image\/svg\+xml,(.*)"\)/.exec(backgroundImage);
  return url !== null && decodeURIComponent(url[1].replace(/\\(.)/g, '$1')) === data.toString('utf8').trim();
}

export const chromiumArgs = ['--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-features=Translate,MediaRouter', '--font-render-hinting=none'];

// Reads, in the page, every value box's text and every verdict box's colour.
export function readBoxesScript(names) {
  return names.map((n) => {
    const e = document.getElementById(n);
    return { text: e.value, back: getComputedStyle(e).backgroundColor };
  });
}

// Real input, the same through Playwright and Puppeteer: the mouse at a
// control's middle, keys typed one by one.
export async function center(page, name) {
  return page.evaluate((n) => {
    const r = document.getElementById(n).getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, name);
}
export async function click(page, name) {
  const { x, y } = await center(page, name);
  await page.mouse.click(x, y);
}
export async function typeInto(page, name, text) {
  await click(page, name);
  await page.keyboard.type(text);
}
export async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}
export async function typeAndCalculate(page, e) {
  for (const [i, text] of e.typed.entries()) if (text) await typeInto(page, boxes[i], text);
  await click(page, 'lblCal');
}
export async function assertShows(page, e) {
  const shown = await page.evaluate(readBoxesScript, boxes);
  assert.deepEqual(shown.map((s) => s.text), e.shown, e.name);
  for (let i = 0; i < 3; ++i)
    assert.equal(shown[17 + i].back, verdictColour(e.shown[17 + i]), `${e.name} verdict ${i + 1}`);
}
// Where the focus goes on `rounds` times round the ring of Tab stops,
// forwards or (shift) backwards, from where it is.
export async function tabRounds(page, rounds, shift = false) {
  const seen = [];
  for (let i = 0; i < rounds * tabStops.length; ++i) {
    if (shift) await shiftTab(page);
    else await page.keyboard.press('Tab');
    seen.push(await page.evaluate(() => document.activeElement.id));
  }
  return seen;
}
// The ring as the Tab key goes round it `rounds` times from `from`.
export function ring(from, rounds, shift = false) {
  const order = shift ? [...tabStops].reverse() : tabStops;
  const at = order.indexOf(from);
  return Array.from({ length: rounds * order.length }, (_, i) => order[(at + 1 + i) % order.length]);
}
// What `act` (run in the page) gives, and the policy directives the page
// reports violated, once one is reported (or 30 s have passed).
export async function policyReports(page, act) {
  await page.evaluate(() => {
    window.policyViolations = [];
    window.policyReported = new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', (e) => {
        window.policyViolations.push(e.violatedDirective);
        resolve();
      });
      setTimeout(resolve, 30000);
    });
  });
  const outcome = await page.evaluate(act);
  await page.evaluate(() => window.policyReported);
  return { outcome, violations: await page.evaluate(() => window.policyViolations) };
}
export const focused = (page) => page.evaluate(() => document.activeElement.id);
export const value = (page, name) => page.evaluate((n) => document.getElementById(n).value, name);

// The message dialog as a screen reader and the user have it: the title
// it is named by, the icon (named first, by its own label) aside, and its
// text; `focus` the id of what has the focus.
export const dialog = (page) => page.evaluate(() => {
  const d = document.getElementById('message');
  const named = (attribute) => (d.getAttribute(attribute) || '').split(' ').map((id) => document.getElementById(id))
    .filter((e) => e && e.getAttribute('role') !== 'img').map((e) => e.textContent).join(' ');
  const icon = d.querySelector('[role=img]');
  return {
    open: d.open, modal: d.matches(':modal'), title: named('aria-labelledby'),
    text: document.getElementById('messageText').textContent,
    buttons: [...d.querySelectorAll('button, [role=button], input')].map((b) => b.textContent),
    focus: document.activeElement.id,
    icon: icon && !icon.hidden ? icon.getAttribute('aria-label') : null,
  };
});

// What the status lines, which take turns, say now (the no-break space
// that ends every other one aside).
export const announced = (page) => page.evaluate(() =>
  [announce, announce2].map((e) => e.textContent).join('').replace(/\u00a0$/, ''));

// The id of the element with the focus once it is `name`, or after 5 s:
// after a button label is pressed, the focus comes back to its box a
// moment later.
export async function focusComesTo(page, name) {
  let id;
  for (const end = Date.now() + 5000; (id = await focused(page)) !== name && Date.now() < end;)
    await new Promise((resolve) => setTimeout(resolve, 20));
  return id;
}

// The message box of Calculate with Point B empty, as dialog() reads it.
export const missingValues = {
  open: true, modal: true, title: 'Missing Values', text: 'Please enter all three Chart Values',
  buttons: ['OK'], focus: 'message', icon: null,
};
// Enter and Escape pressed in Point A and, after Tab, in Point B, each
// with a number typed: keys that must neither calculate nor open a message.
export async function enterAndEscapeInPoints(page) {
  await page.keyboard.type('1.2');
  for (const key of ['Enter', 'Escape']) await page.keyboard.press(key);
  await page.keyboard.press('Tab');
  await page.keyboard.type('1.3');
  for (const key of ['Enter', 'Escape']) await page.keyboard.press(key);
}

// The value boxes that are not the topmost element at each of their four
// edges (half a pixel in) and their middle, with what lies there instead.
// Side by side in the grid, two boxes share one border line (a box is a
// pixel wider than the step between columns): there the neighbour's border
// is the same line, and counts as the box's own.
export const coveredBoxes = (page) => page.evaluate((names) => names.flatMap((n) => {
  const r = document.getElementById(n).getBoundingClientRect();
  const midX = r.x + r.width / 2, midY = r.y + r.height / 2;
  const points = { left: [r.left + 0.5, midY], right: [r.right - 0.5, midY], top: [midX, r.top + 0.5],
    bottom: [midX, r.bottom - 0.5], middle: [midX, midY] };
  return Object.entries(points).map(([where, [x, y]]) => [where, document.elementFromPoint(x, y)?.id])
    .filter(([, id]) => id !== n && !names.includes(id)).map(([where, id]) => `${n} ${where}: ${id}`);
}), boxes);

// The window's rectangle, then each control's, in the table's order.
const windowRects = (page) => page.evaluate((names) => names.map((n) => {
  const r = document.getElementById(n).getBoundingClientRect();
  return [r.x, r.y, r.width, r.height];
}), ['frmVantrel', ...controls.map((c) => c.name)]);

// The controls not at their place and size in a window scaled by `zoom`,
// within half a pixel: the same layout, larger.
export async function misscaled(page, zoom) {
  const rects = await windowRects(page);
  const [x0, y0] = rects.shift();
  const wrong = [];
  for (const [i, c] of controls.entries()) {
    if (c.name === 'lbl4') continue;  // hidden in the 4-decimal mode
    const p = placeInWindow(c.name);
    const want = [x0 + p.x * zoom, y0 + p.y * zoom, p.width * zoom, p.height * zoom];
    if (rects[i].some((v, k) => Math.abs(v - want[k]) > 0.5))
      wrong.push(`${c.name}: ${rects[i].join(' ')} for ${want.join(' ')}`);
  }
  return wrong;
}

// The controls not at their place and size in the window as it starts (the
// 4-decimal mode, where lbl4 is hidden and takes no room), by the page's
// own layout rectangles.
export async function misplaced(page) {
  const rects = await windowRects(page);
  const [x0, y0] = rects.shift();
  const wrong = [];
  for (const [i, c] of controls.entries()) {
    const p = placeInWindow(c.name);
    const want = c.name === 'lbl4' ? [0, 0, 0, 0] : [x0 + p.x, y0 + p.y, p.width, p.height];
    if (rects[i].join() !== want.join()) wrong.push(`${c.name}: ${rects[i].join(' ')} for ${want.join(' ')}`);
  }
  return wrong;
}

// The page's logo and banner as the browser draws them at `scale` device
// pixels to a pixel, taken from the page's own style sheet (`selector`'s
// background: the 1x pictures, or under `.twice` the vector ones), beside
// the pixels the desktop windows show (res/pixels, at 1x or 2x). Each as
// RGBA bytes in base64, rows top to bottom. The banner also in German.
export const drawnPictures = [['.logo', 'logo', 70, 84], ['.banner', 'banner', 340, 44],
  ['.banner:lang(de)', 'banner.de', 340, 44]];
export function drawPictureScript([selector, scale, width, height]) {
  const rules = [...document.styleSheets].flatMap((s) => [...s.cssRules]);
  const css = rules.find((r) => r.selectorText === selector).style.backgroundImage;
  const image = new Image();
  image.src = /^url\("(.*)"\)$/.exec(css)[1].replace(/\\(.)/g, '$1');
  return image.decode().then(() => {
    const canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0, canvas.width, canvas.height);
    const bytes = g.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  });
}
// The desktop's pixels of res/pixels/<name>@<scale>x.argb as RGBA bytes:
// the words are premultiplied B, G, R, A, and these pictures opaque.
export function desktopPixels(name, scale) {
  const argb = readFileSync(path.join(root, 'res/pixels', `${name}@${scale}x.argb`));
  const rgba = Buffer.alloc(argb.length);
  for (let i = 0; i < argb.length; i += 4) {
    rgba[i] = argb[i + 2];
    rgba[i + 1] = argb[i + 1];
    rgba[i + 2] = argb[i];
    rgba[i + 3] = argb[i + 3];
  }
  return rgba;
}
// The mean and the largest difference of the colour channels of two RGBA
// pictures of one size.
export function pixelDifference(a, b) {
  let sum = 0, most = 0;
  for (let i = 0; i < a.length; ++i) {
    if (i % 4 === 3) continue;
    const d = Math.abs(a[i] - b[i]);
    sum += d;
    most = Math.max(most, d);
  }
  return { mean: sum / (a.length * 0.75), most };
}

// Serves `folder` over http, every answer kept for an hour by the
// browser's HTTP cache; each request is recorded with its status. After
// hang(), the server takes every request and never answers it, as a
// network that connects and then hangs.
export async function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const requests = [];
  let hanging = false;
  const server = createServer(async (request, response) => {
    if (hanging) {
      requests.push(`hung ${request.url}`);
      return;
    }
    const file = path.join(folder, path.normalize(new URL(request.url, 'http://x').pathname));
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream', 'cache-control': 'max-age=3600' });
      response.end(body);
      requests.push(`200 ${request.url}`);
    } catch {
      response.writeHead(404).end();
      requests.push(`404 ${request.url}`);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const close = async () => {
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    await closed;
  };
  const hang = () => { hanging = true; };
  return { url: `http://127.0.0.1:${server.address().port}/vantrel.html`, requests, close, hang };
}

// A page on a phone or a tablet (a coarse pointer, touch) with no network,
// once the program has taken the window over.
export async function openTouch(browser, { width, height, ratio }) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
  });
  await context.setOffline(true);
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  return { context, page };
}

// Run in a page before its own scripts: the program is unpacked only once
// the test calls release() in the page, so that whatever the test does
// before surely comes before the program takes the window over.
export function holdProgram() {
  const text = Response.prototype.text;
  const released = new Promise((resolve) => { window.release = resolve; });
  Response.prototype.text = function () { return released.then(() => text.call(this)); };
}

// Keys held together, the same through Playwright and Puppeteer.
export async function chord(page, held, key) {
  await page.keyboard.down(held);
  await page.keyboard.press(key);
  await page.keyboard.up(held);
}

// Every way a text comes into a box at once, each through the program's
// paste rule (its first line, then the change rule), with real keys: the
// clipboard filled by the page's own Ctrl+C from a text area put beside
// the window, which copies exactly `text`, or with `only` given, that
// data alone and no text. Then a drop from that text area, which keeps
// its text: `drop` drags, or stands in for a drag.
export async function pasteWays(page, drop) {
  const selection = () => page.evaluate(() => [txtPA.value, txtPA.selectionStart, txtPA.selectionEnd]);
  await page.evaluate(() => {
    document.body.insertAdjacentHTML('beforeend', '<textarea id="source" style="position:absolute;top:520px;left:0">1.25\n3</textarea>');
    document.addEventListener('copy', (e) => {
      if (!window.copying) return;
      e.clipboardData.setData(window.copying[0], window.copying[1]);
      e.preventDefault();
    });
  });
  const copy = async (text, only = 'text/plain') => {
    await page.evaluate((c) => { window.copying = c; source.focus(); source.select(); }, [only, text]);
    await chord(page, 'Control', 'c');
  };
  // Point A holds `held`, [start, end) selected, and has the focus.
  const hold = (held, start = held.length, end = start) => page.evaluate(([h, s, e]) => {
    txtPA.focus();
    txtPA.value = h;
    txtPA.dispatchEvent(new Event('input'));
    txtPA.setSelectionRange(s, e);
  }, [held, start, end]);
  const cases = [
    // pasted, held, selected, key, what Point A then holds
    ['1.2345\n', '', 0, 0, 'v', '1.2345'], ['1.2345\r\n', '', 0, 0, 'v', '1.2345'], ['7\r8', '1.2', 1, 2, 'v', '172'],
    ['1.2\n3', '9', 1, 1, 'Insert', '91.2'], ['-5', '', 0, 0, 'Insert', '-5'], ['\n1.2', '9', 1, 1, 'v', '9'],
    ['\n1.2', '1.2345', 3, 5, 'v', '1.25'], ['abc', '1.5', 0, 3, 'v', ''],
  ];
  for (const [pasted, held, start, end, key, shown] of cases) {
    await copy(pasted);
    await hold(held, start, end);
    await chord(page, key === 'v' ? 'Control' : 'Shift', key);
    assert.equal(await value(page, 'txtPA'), shown, `${JSON.stringify(pasted)} pasted by ${key} over ${held}[${start}, ${end})`);
  }
  // Refused at once, as on the desktop: no "now empty" after a pause.
  assert.equal(await announced(page), 'Point A emptied: not a number');
  // What a screen reader's set-text raises (AT-SPI's set_text_contents
  // changed nothing in either browser under Orca's session here): a whole
  // text about to be put in.
  for (const [text, shown] of [['1.25\n3', '1.25'], ['x\n1', '']]) {
    await hold('1.5', 0, 3);
    await page.evaluate((t) => txtPA.dispatchEvent(new InputEvent('beforeinput',
      { inputType: 'insertReplacementText', data: t, bubbles: true, cancelable: true })), text);
    assert.equal(await value(page, 'txtPA'), shown, `set-text ${JSON.stringify(text)}`);
  }
  // No text on the clipboard: the box and its selection as they were.
  await copy('<img alt="">', 'text/html');
  await hold('1.2345', 3, 5);
  await chord(page, 'Control', 'v');
  assert.deepEqual(await selection(), ['1.2345', 3, 5], 'a paste with no text');
  // A drop is a copy: the source keeps its text, Point A takes its first line.
  await hold('');
  await page.evaluate(() => { source.value = '1.25\n3'; source.focus(); source.select(); window.copying = null; });
  await drop('#source', '#txtPA');
  assert.equal(await value(page, 'txtPA'), '1.25', 'dropped');
  assert.equal(await value(page, 'source'), '1.25\n3', 'the source of the drop');
  // Dropped onto a price: the dropped one takes its place, wherever it lands.
  await page.evaluate(() => { txtPB.value = '1.5'; source.value = '1.2'; source.focus(); source.select(); });
  await drop('#source', '#txtPB');
  assert.equal(await value(page, 'txtPB'), '1.2', 'dropped onto 1.5');
  // A dropped text the rule refuses: the box emptied, the source kept.
  await page.evaluate(() => { txtPB.value = '1.5'; source.value = 'x'; source.focus(); source.select(); });
  await drop('#source', '#txtPB');
  assert.equal(await value(page, 'txtPB'), '');
  assert.equal(await value(page, 'source'), 'x');
}

// A drop without a drag: the events a drag of the source's selected text
// ends with, on the target's middle.
export const dropByEvents = (page) => (source, target) => page.evaluate(([s, t]) => {
  const from = document.querySelector(s), to = document.querySelector(t);
  const data = new DataTransfer();
  data.setData('text/plain', from.value.slice(from.selectionStart, from.selectionEnd));
  const r = to.getBoundingClientRect();
  const at = { bubbles: true, cancelable: true, dataTransfer: data, clientX: r.x + r.width / 2, clientY: r.y + r.height / 2 };
  to.dispatchEvent(new DragEvent('dragover', at));
  to.dispatchEvent(new DragEvent('drop', at));
  from.dispatchEvent(new DragEvent('dragend', { bubbles: true, dataTransfer: data }));
}, [source, target]);

// The page in a language (table.languages: 'en', 'de'), and the browser
// locale that asks for it.
export const languages = table.languages;
export const locales = { en: 'en-US', de: 'de-DE' };

// What each control shows or is called, by name, as the language's table
// gives it: a frame its legend, a caption, a header or a button its text,
// any other control its name. The outer frame's legend is the mode, the
// 4-decimal one as the window starts.
export function namesIn(language) {
  const { controls: dressed, texts } = languages[language];
  return Object.fromEntries(controls.map((c) => [c.name,
    c.name === 'fr2' ? texts.fourDecimalPlaces
      : ['frame', 'caption', 'header', 'button'].includes(c.kind) ? dressed[c.name].caption : dressed[c.name].accessible]));
}
export const namesShown = (page) => page.evaluate((list) => Object.fromEntries(list.map(([n, kind]) => {
  const e = document.getElementById(n);
  return [n, kind === 'frame' ? e.querySelector('legend').textContent
    : ['caption', 'header', 'button'].includes(kind) ? e.textContent : e.getAttribute('aria-label')];
})), controls.map((c) => [c.name, c.kind]));

// A plan example as a page in `language` shows it: the verdicts in its words.
export function shownIn(e, language) {
  const { trade, dontTrade } = languages[language].texts;
  const word = { Trade: trade, 'Dont Trade': dontTrade };
  return { ...e, shown: e.shown.map((s, i) => (i >= 17 && s ? word[s] : s)) };
}

// A page just taken over in German, in any browser: its language tag,
// every caption and name, Missing Values, a plan's verdicts and the banner.
export async function assertInGerman(page) {
  const { texts } = languages.de;
  assert.equal(await page.evaluate(() => document.documentElement.lang), texts.language);
  assert.deepEqual(await namesShown(page), namesIn('de'));
  await click(page, 'lblCal');
  assert.deepEqual(await dialog(page), {
    ...missingValues, title: texts.missingValuesTitle, text: texts.missingValuesText, buttons: [texts.ok] });
  await page.keyboard.press('Escape');
  const e = shownIn(example('ratio_shown_2_4'), 'de');
  await typeAndCalculate(page, e);
  await assertShows(page, e);
  const banner = await page.evaluate(() => getComputedStyle(document.getElementById('Picture1')).backgroundImage);
  assert.ok(showsPicture(banner, 'banner.de.jpg'), 'the banner is not the German one');
}
