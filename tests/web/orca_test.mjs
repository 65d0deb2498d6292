// The user's side of orca_test.sh: the page in Firefox ESR, opened through
// WebDriver BiDi, keys pressed and clicks made with xdotool on its X
// display as a user makes them, and what Orca said after each step, read
// off its debug log: the missing-values message heard whole, the focus
// back in its box after OK, and boxes entered by Tab each said once, with
// nothing of a selection.
// Usage: node orca_test.mjs <orca.log> check|record
import assert from 'node:assert/strict';
import { closeSync, mkdtempSync, openSync, readSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { execFileSync } from 'node:child_process';

import { focused, pageUrl, ready } from './support.mjs';

const [logFile, mode = 'check'] = process.argv.slice(2);
const QUIET = 700;      // ms without new speech that ends an answer
const PATIENCE = 10000;  // ms an answer may take in all

// What Orca says from now on, its echo of keys left out: until it has been
// quiet for QUIET ms after saying something, or for PATIENCE ms in all.
let offset = statSync(logFile).size;
async function said() {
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
    if ((out.length && now - last > QUIET) || now - started > PATIENCE) return out;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
const xdotool = (...args) => execFileSync('xdotool', args.map(String));
// A click at a control's middle, on the screen.
async function clickOn(page, name) {
  const { x, y } = await page.evaluate((n) => {
    const r = document.getElementById(n).getBoundingClientRect();
    return { x: mozInnerScreenX + r.x + r.width / 2, y: mozInnerScreenY + r.y + r.height / 2 };
  }, name);
  xdotool('mousemove', Math.round(x), Math.round(y), 'click', 1);
}
const heard = async (label) => {
  const spoken = await said();
  console.log(`${label.padEnd(36)} ${spoken.map((s) => `'${s}'`).join(' ')}`);
  return spoken;
};

const profile = mkdtempSync(path.join(tmpdir(), 'vantrel-orca-firefox-'));
const browser = await puppeteer.launch({
  browser: 'firefox', protocol: 'webDriverBiDi', headless: false, userDataDir: profile,
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
  extraPrefsFirefox: {
    'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'accessibility.force_disabled': -1,
  },
});
try {
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ width: 600, height: 600 });
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  await heard('the page opens');
  await clickOn(page, 'txtPA');
  await heard('Point A clicked');
  xdotool('type', '--delay', 200, '1.2');
  await heard('1.2 typed');
  await clickOn(page, 'lblCal');
  const message = await heard('Calculate with Point B empty');
  xdotool('key', 'Return');
  const after = await heard('OK');
  const box = await focused(page);
  // A plan, then Tab through boxes that hold values: each stop said once,
  // nothing of a selection.
  xdotool('key', 'Tab');
  await heard('Tab to Point B');
  xdotool('type', '--delay', 200, '1.3');
  await heard('1.3 typed');
  await clickOn(page, 'lblCal');
  await heard('Calculate');
  const stops = [];
  for (let i = 0; i < 6; ++i) {
    xdotool('key', 'Tab');
    stops.push(await heard('Tab'));
  }
  if (mode === 'check') {
    assert.deepEqual(message.filter((m) => !/mode$/.test(m)),
      ['OK push button.', 'Missing Values Please enter all three Chart Values.'], 'the message as heard');
    assert.equal(box, 'txtPA', 'the focus after OK');
    assert.match(after.join(' '), /^Point A entry 1\.2\./, 'what is heard after OK');
    for (const spoken of stops) {
      const all = spoken.join(' ');
      assert.doesNotMatch(all, /unselected/i, 'a selection left behind is heard');
      const value = /entry ([-0-9.]+)[. ]/.exec(all)?.[1];
      if (value) assert.equal(all.split(value).length, 2, `${value} heard more than once: ${all}`);
    }
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
