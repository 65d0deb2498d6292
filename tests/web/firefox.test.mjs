// The page in Firefox ESR through WebDriver BiDi (Puppeteer, which
// downloads no browser here), from file:// with every connection sent to
// a closed port. Real keys and mouse clicks through BiDi's input actions.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';

import {
  assertShows, build, coveredBoxes, click, dialog, dropByEvents, focusComesTo, pasteWays, example, focused, holdProgram, misplaced, pageUrl,
  policyReports, ring, showsPicture, serve, tabRounds, table, typeAndCalculate, ready, typeInto, value,
  assertInGerman, missingValues,
} from './support.mjs';

const require = createRequire(import.meta.url);
let browser, profile;

// Firefox on a profile of its own in `profileDir`, with `prefs` besides.
const launch = (profileDir, prefs = {}) => puppeteer.launch({
  browser: 'firefox', protocol: 'webDriverBiDi', headless: true, userDataDir: profileDir,
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  extraPrefsFirefox: {
    'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'network.proxy.allow_hijacking_localhost': true,
    // But for the tests' own web server on this machine.
    'network.proxy.no_proxies_on': '127.0.0.1',
    ...prefs,
  },
});

before(async () => {
  profile = mkdtempSync(path.join(tmpdir(), 'vantrel-firefox-'));
  browser = await launch(profile);
});
after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
});

async function open(deviceScaleFactor = 1) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 600, height: 600, deviceScaleFactor });
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  return { page, errors };
}

describe('the page in Firefox', () => {
  test('up_move_empty_C_4 and points_rendered_first_2 typed and calculated, each mode keeping its own plan', async () => {
    const { page, errors } = await open();
    assert.equal(await page.title(), table.window.caption);
    assert.equal(await focused(page), 'txtPA');
    const e1 = example('up_move_empty_C_4'), e10 = example('points_rendered_first_2');
    await typeAndCalculate(page, e1);
    await assertShows(page, e1);
    await click(page, 'lbl2');
    await typeAndCalculate(page, e10);
    await assertShows(page, e10);
    await click(page, 'lbl4');
    await assertShows(page, e1);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('missing values, a typed letter, Tab and Shift+Tab, Enter and Escape', async () => {
    const { page } = await open();
    await typeInto(page, 'txtPA', '1.2');
    await click(page, 'lblCal');
    assert.deepEqual(await dialog(page), missingValues);
    await click(page, 'lblClear');  // behind the dialog: nothing
    await page.keyboard.press('Enter');
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), 'txtPA');
    assert.equal(await value(page, 'txtPA'), '1.2');
    await page.keyboard.type('z');
    assert.equal(await value(page, 'txtPA'), '');
    assert.deepEqual(await tabRounds(page, 3), ring('txtPA', 3));
    // Entered by Tab, a box has its whole text selected, as on the desktop.
    await page.keyboard.type('1.2');
    await tabRounds(page, 1);
    assert.deepEqual(await page.evaluate(() => [txtPA.selectionStart, txtPA.selectionEnd]), [0, 3]);
    await page.focus('#Picture1');
    assert.deepEqual(await misplaced(page), []);  // the focused banner scrolled nothing
    await page.focus('#txtPA');
    assert.deepEqual(await tabRounds(page, 3, true), ring('txtPA', 3, true));
    await typeInto(page, 'txtPB', '1.3');
    for (const key of ['Enter', 'Escape']) await page.keyboard.press(key);
    assert.equal(await value(page, 'txttrace1'), '');
    assert.equal((await dialog(page)).open, false);
    await page.close();
  });

  for (const ratio of [1.5, 2]) {
    test(`every control at its place and size, at ${ratio} device pixels to a pixel`, async () => {
      const { page } = await open(ratio);
      assert.equal(await page.evaluate(() => devicePixelRatio), ratio);
      assert.deepEqual(await misplaced(page), []);
      assert.deepEqual(await coveredBoxes(page), []);
      const logo = await page.evaluate(() => getComputedStyle(document.getElementById('Image1')).backgroundImage);
      assert.ok(showsPicture(logo, 'web/logo.svg'), `the logo at ${ratio} is not the vector one`);
      await page.close();
    });
  }

  test('every control at its place and size; the banner blocked shows the warning that it could not be opened; Close closes the tab', async () => {
    const { page } = await open();
    assert.deepEqual(await misplaced(page), []);
    await page.evaluate(() => { window.open = () => null; });
    await click(page, 'Picture1');
    const d = await dialog(page);
    assert.deepEqual([d.title, d.text, d.icon], ['URL FAILED', 'Webpage could not be opened', 'Warning']);
    await page.keyboard.press('Enter');
    // Firefox lets a script close a tab with one page in its history: this one.
    const closed = new Promise((resolve) => page.once('close', resolve));
    await click(page, 'lblClose');
    await closed;
  });

  test('the message is a dialog with the focus; after a screen reader\'s action on a button label the focus is back in its box; the policy blocks an injected script', async () => {
    const { page } = await open();
    await click(page, 'txtRew1');
    await page.evaluate(() => { document.activeElement.blur(); lblCal.click(); });
    assert.deepEqual(await page.evaluate(() => [message.localName, message.open, document.activeElement.id]), ['dialog', true, 'message']);
    await page.keyboard.press('Enter');
    assert.equal(await focusComesTo(page, 'txtRew1'), 'txtRew1');
    await page.evaluate(() => { document.activeElement.blur(); lblClear.click(); });
    assert.equal(await focusComesTo(page, 'txtRew1'), 'txtRew1');
    // Firefox lets the test's own scripts past the page's policy: a script
    // put into the page stands for a fault.
    const { violations } = await policyReports(page, () => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = fetch("guide.html")';
      document.body.append(script);
    });
    const injected = { ran: await page.evaluate(() => 'injected' in window), violations };
    assert.deepEqual(injected, { ran: false, violations: ['script-src-elem'] });
    await page.close();
  });

  test('every way a text comes into a box goes through the paste rule: Ctrl+V, Shift+Insert, a paste with no text, and a drop, which is a copy', async () => {
    const { page } = await open();
    await pasteWays(page, dropByEvents(page));
    await page.close();
  });

  test('accessibility: axe-core finds only the mode caption\'s contrast', async () => {
    const { page } = await open();
    await typeAndCalculate(page, example('ratio_shown_2_4'));
    await page.evaluate(readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    const result = await page.evaluate(async () => (await axe.run(document)).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(result, ['color-contrast: #fr2 > legend']);
    await page.close();
  });
  test('site/ served: installed, it and its guide load with no console error and ask for no file that is not there', async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'vantrel-site-'));
    await cp(path.join(build, 'site'), folder, { recursive: true });
    const server = await serve(folder);
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    try {
      await page.goto(server.url);
      await page.waitForSelector(ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      await page.goto(new URL('guide.html', server.url).href);
      assert.match(await page.title(), /Vantrel/);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      assert.deepEqual(server.requests.filter((r) => !r.startsWith('200 ') || r.includes('favicon')), []);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  });
  test('keys, Tab and Calculate before the program takes over: the same as after', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(holdProgram);
    await page.setViewport({ width: 600, height: 600 });
    await page.goto(pageUrl);
    await page.keyboard.type('1,2');
    await page.keyboard.press('Tab');
    await page.keyboard.type('12a3.5');
    await click(page, 'lblCal');
    assert.equal(await page.evaluate(() => frmVantrel.hasAttribute('aria-busy')), true, 'the program took over before the keys');
    await page.evaluate(() => window.release());
    await page.waitForSelector(ready);
    // Judged key by key: 2 and 3.5 calculated (and shown as the plan has them).
    assert.deepEqual(await Promise.all(['txtPA', 'txtPB', 'txttrace1'].map((n) => value(page, n))), ['2.', '3.5', '2.927']);
    // The replayed press of Calculate hands the focus back a moment later.
    assert.equal(await focusComesTo(page, 'txtPB'), 'txtPB');
    await page.close();
  });
});

describe('the page in Firefox asking for German first (intl.accept_languages)', () => {
  let german, germanProfile;
  before(async () => {
    germanProfile = mkdtempSync(path.join(tmpdir(), 'vantrel-firefox-de-'));
    german = await launch(germanProfile, { 'intl.accept_languages': 'de-DE, de' });
  });
  after(async () => {
    await german?.close();
    rmSync(germanProfile, { recursive: true, force: true });
  });

  test('every caption and name in German, Missing Values, a plan\'s verdicts, the German banner', async () => {
    const page = await german.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 600, height: 600 });
    await page.goto(pageUrl);
    await page.waitForSelector(ready);
    await assertInGerman(page);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
