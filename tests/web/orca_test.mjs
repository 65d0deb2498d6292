// The user's side of orca_test.sh: the page in Firefox ESR (WebDriver
// BiDi) or Chromium (Playwright), keys pressed and clicks made with
// xdotool on its X display as a user makes them, and what Orca said after
// each step, read off its debug log:
//  - the missing-values message heard once, the focus back in its box
//    after OK;
//  - the same notice heard each time it is raised;
//  - after a button label that Orca presses in browse mode (its click,
//    Enter or Space), the box that had the focus back in focus mode, so
//    that the next digits go into it;
//  - the context menu's Paste and a middle click, with the real clipboard
//    and X selection, taking the first line of a two-line text;
//  - boxes entered by Tab each said once, with nothing of a selection.
// Usage: node orca_test.mjs <orca.log> firefox|chromium check|record
import assert from 'node:assert/strict';
import { closeSync, mkdtempSync, openSync, readSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

import { chromiumArgs, focused, pageUrl, ready, value } from './support.mjs';

const [logFile, engine = 'firefox', mode = 'check'] = process.argv.slice(2);
const QUIET = 700;      // ms without new speech that ends an answer
const PATIENCE = 10000;  // ms an answer may take in all

// What Orca says from now on, its echo of keys left out: until it has said
// something that matches `until` and then nothing for QUIET ms; without
// `until`, until it has been quiet for QUIET ms after saying something, or
// for twice that having said nothing; for PATIENCE ms at the most.
let offset = statSync(logFile).size;
async function said(until) {
  const out = [];
  const started = Date.now();
  let last = started, rest = '';
  for (;;) {
    const size = statSync(logFile).size;
    if (size > offset) {
      const fd = openSync(logFile, 'r');
      const buffer = Buffer.alloc(size - offset);
      readSync(fd, buffer, 0, buffer.length, offset);
      closeSync(fd);
      offset = size;
      const lines = (rest + buffer.toString('utf8')).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const found = /SPEECH OUTPUT: '(.*)'( ?)[[{]/.exec(line);
        if (found && found[2] !== ' ') {
          out.push(found[1]);
          last = Date.now();
        }
      }
    }
    const now = Date.now();
    if (until ? out.some((s) => until.test(s)) && now - last > QUIET
      : now - last > QUIET && (out.length || now - started > 2 * QUIET)) return out;
    if (now - started > PATIENCE) return out;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
const xdotool = (...args) => execFileSync('xdotool', args.map(String));
const keys = (...names) => xdotool('key', '--delay', 60, ...names);
// A click at a control's middle, on the screen: the page's top left on the
// screen is Firefox's mozInnerScreenX/Y; Chromium's window has no frame
// here (no window manager), so its toolbar is all that lies above the page.
async function clickOn(page, name) {
  const { x, y } = await page.evaluate((n) => {
    const r = document.getElementById(n).getBoundingClientRect();
    const left = typeof mozInnerScreenX === 'number' ? mozInnerScreenX : screenX + outerWidth - innerWidth;
    const top = typeof mozInnerScreenY === 'number' ? mozInnerScreenY : screenY + outerHeight - innerHeight;
    return { x: left + r.x + r.width / 2, y: top + r.y + r.height / 2 };
  }, name);
  xdotool('mousemove', Math.round(x), Math.round(y), 'click', 1);
}
const heard = async (label, until) => {
  const spoken = await said(until);
  console.log(`${label.padEnd(40)} ${spoken.map((s) => `'${s}'`).join(' ')}`);
  return spoken;
};
const failures = [];
const check = (what, fn) => {
  if (mode !== 'check') return;
  try {
    fn();
  } catch (e) {
    failures.push(`${engine}: ${what}: ${e.message}`);
  }
};

async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), `vantrel-orca-${engine}-`));
  if (engine === 'chromium') {
    const { chromium } = await import('playwright-core');
    const browser = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: false, viewport: null,
      ignoreDefaultArgs: ['--enable-automation'],
      args: [...chromiumArgs, '--force-renderer-accessibility', '--window-position=0,0', '--window-size=640,700'],
    });
    await browser.setOffline(true);
    const page = browser.pages()[0] || await browser.newPage();
    return { page, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
  }
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: false, userDataDir: profile,
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
    extraPrefsFirefox: {
      'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'accessibility.force_disabled': -1,
    },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ width: 600, height: 600 });
  return { page, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// In browse mode, from the top of the page, Orca's next-button key until
// Orca names `name`; whether it did.
async function browseToButton(name) {
  for (let i = 0; i < 8; ++i) {
    xdotool('key', 'b');
    const spoken = await heard(`b: next button`, /button/);
    if (spoken.some((s) => s.startsWith(name))) return true;
  }
  return false;
}

const { page, close } = await launch();
try {
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  await heard('the page opens', /Finished loading/);
  await clickOn(page, 'txtPA');
  await heard('Point A clicked', /Point A entry/);


  // The same notice twice.
  const notice = 'Point A emptied: not a number. Point A now empty';
  const repeats = [];
  for (const key of ['x', 'y']) {
    keys(key);
    repeats.push(await heard(`${key} typed into the empty Point A`, /emptied/));
  }
  check('a notice raised twice is heard twice', () =>
    assert.deepEqual(repeats.map((spoken) => spoken.filter((s) => s.startsWith(notice)).length), [1, 1]));

  xdotool('type', '--delay', 200, '1.2');
  await heard('1.2 typed');
  await clickOn(page, 'lblCal');
  const message = await heard('Calculate with Point B empty', /Missing Values/);
  keys('Return');
  const after = await heard('OK', /Point A entry/);
  const box = await focused(page);
  check('the message heard once', () => {
    const all = message.join(' ');
    assert.equal(all.split('Missing Values').length, 2, all);
    assert.equal(all.split('Please enter all three Chart Values').length, 2, all);
  });
  check('the focus after OK', () => assert.equal(box, 'txtPA'));
  check('what is heard after OK', () => {
    assert.match(after.join(' '), /Point A entry 1\.2\./);
    assert.doesNotMatch(after.join(' '), /emptied/, 'an earlier notice said again');
  });

  // Button labels pressed in browse mode: Orca's click, Enter and Space.
  for (const [press, button, done] of [['KP_Divide', 'Switch to 2 Decimal Places', /2 Decimal Places: /],
    ['Return', 'Switch to 4 Decimal Places', /4 Decimal Places: /], ['space', 'Clear', /Cleared/]]) {
    keys('KP_Insert+a');
    await heard('browse mode', /Browse mode/);
    keys('ctrl+Home');
    await heard('top of the page', /heading/);
    const found = await browseToButton(button);
    check(`browse mode finds ${button}`, () => assert.ok(found));
    keys(press);
    const spoken = await heard(`${press} on ${button}`, done);
    const typed = await value(page, 'txtPA');
    keys('5');
    const echoed = await heard('5 typed');
    const now = await value(page, 'txtPA');
    check(`${press} on ${button}`, () => {
      assert.ok(spoken.some((s) => done.test(s)), `not pressed: ${spoken.join(' ')}`);
      assert.match(spoken.join(' '), /Point A entry/, 'Point A not heard');
      assert.ok(spoken.includes('Focus mode') || !echoed.length, 'not in focus mode');
      assert.equal(now, typed + '5', 'the 5 did not go into Point A');
    });
    await page.evaluate(() => { txtPA.value = '1.2'; txtPA.dispatchEvent(new Event('input')); });
  }

  // The context menu's Paste and a middle click (the X selection), with
  // the real clipboards: each through the paste rule, its first line.
  await page.evaluate(() => {
    document.body.insertAdjacentHTML('beforeend', '<textarea id="source" style="position:absolute;top:520px;left:0">7.5\n1</textarea>');
    document.addEventListener('copy', (e) => {
      e.clipboardData.setData('text/plain', '1.25\n3');
      e.preventDefault();
    });
  });
  // Copied with Ctrl+C (the page's own copy puts in two lines), then
  // pasted from the context menu; the text area's two lines selected by
  // the keyboard, the X selection, then a middle click.
  const ways = [];
  for (const [way, select, button, then, want] of [["the context menu's Paste", ['ctrl+a', 'ctrl+c'], 3, ['p'], '1.25'],
    ['a middle click', ['ctrl+Home', 'shift+ctrl+End'], 2, [], '7.5']]) {
    await clickOn(page, 'source');
    keys(...select);
    await page.evaluate(() => { txtPA.value = ''; txtPA.dispatchEvent(new Event('input')); });
    await clickOn(page, 'txtPA');
    xdotool('click', button);
    if (then.length) {
      await heard('the context menu', /menu/);
      keys(...then);
    }
    await heard(way);
    ways.push([way, await value(page, 'txtPA'), want]);
  }
  console.log('what Point A holds:', JSON.stringify(ways));
  check('pastes', () => assert.deepEqual(ways.map(([w, got]) => [w, got]), ways.map(([w, , want]) => [w, want])));
  await page.evaluate(() => { txtPA.value = '1.2'; txtPA.dispatchEvent(new Event('input')); });
  await clickOn(page, 'txtPA');
  await heard('Point A clicked', /Point A entry/);

  // A plan, then Tab through boxes that hold values: each stop said once,
  // nothing of a selection.
  xdotool('key', 'Tab');
  await heard('Tab to Point B', /Point B entry/);
  xdotool('type', '--delay', 200, '1.3');
  await heard('1.3 typed');
  await clickOn(page, 'lblCal');
  await heard('Calculate', /^Calculated/);
  const stops = [];
  for (let i = 0; i < 6; ++i) {
    xdotool('key', 'Tab');
    stops.push(await heard('Tab', /entry/));
  }
  for (const spoken of stops) {
    const all = spoken.join(' ');
    check('Tab', () => {
      assert.doesNotMatch(all, /unselected/i, 'a selection left behind is heard');
      const figure = /entry ([-0-9.]+)[. ]/.exec(all)?.[1];
      if (figure) assert.equal(all.split(figure).length, 2, `${figure} heard more than once: ${all}`);
    });
  }
} finally {
  await close();
}
if (failures.length) {
  console.log('FAIL: ' + failures.join('\nFAIL: '));
  process.exit(1);
}
