// The page from its first paint, in Chromium: what the user does before
// the program has taken the window over (the CPU slowed 20 times, as on a
// slow phone) comes out as the same input does once it runs; without
// JavaScript the page says what is missing; on tablets and on a phone on
// its side the window fits, or stays readable.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

import {
  boxes, build, chromiumArgs, holdProgram, misplaced, misscaled, openTouch, pageUrl, placeInWindow, ready, shiftTab, table,
} from './support.mjs';

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
});
after(async () => { await browser?.close(); });

// What the window shows and where the focus is, once the focus is back
// where a press of a button label puts it, a moment after the press.
const state = async (page) => {
  for (const end = Date.now() + 5000; Date.now() < end;) {
    if (await page.evaluate(() => document.activeElement !== document.body)) break;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return shown(page);
};
const shown = (page) => page.evaluate((names) => ({
  texts: names.map((n) => document.getElementById(n).value),
  backs: names.slice(17).map((n) => getComputedStyle(document.getElementById(n)).backgroundColor),
  mode: document.querySelector('#fr2 > legend').textContent,
  switches: ['lbl2', 'lbl4'].map((n) => document.getElementById(n).hidden),
  message: message.open ? document.getElementById('messageTitle').textContent : null,
  focus: document.activeElement.id,
}), boxes);

// Real clicks and pastes that evaluate nothing in the page, which would
// wait for the busy page's main thread: the window sits at the page's
// top left at its own size.
const click = async (page, name) => {
  const p = placeInWindow(name);
  await page.mouse.click(p.x + p.width / 2, p.y + p.height / 2);
};
// The clipboard is written by the page that is ready, which goes first;
// the browser's clipboard then has it for the page that is not.
const paste = (text) => async (page, early) => {
  if (!early) await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press('Control+V');
};

// A page's autofocus puts the focus in Point A at the first paint, which on
// a slowed page can come after its load: keys typed before it would go
// nowhere, as they would for a user typing at a page not yet shown.
const focusInPointA = (page) => page.waitForFunction(() => document.activeElement?.id === 'txtPA');

// Each a user's actions, from a fresh page with the focus in Point A.
const tab = (page) => page.keyboard.press('Tab');
const type = (text) => (page) => page.keyboard.type(text);
const actions = {
  'typing, judged key by key': [type('1,2'), tab, type('12a3')],
  'typing a sign or a point first': [type('-5'), tab, type('.5')],
  'a two-line paste': [paste('1.25\r\n9')],
  'Calculate': [type('1.2'), tab, type('1.3'), (page) => click(page, 'lblCal')],
  'Calculate with nothing typed, and Clear behind its message': [
    (page) => click(page, 'lblCal'), (page) => click(page, 'lblClear')],
  'Clear': [type('5'), (page) => click(page, 'lblClear'), type('6')],
  'the switch, the focus where the user put it': [
    (page) => click(page, 'txtPC'), type('7'), (page) => click(page, 'lbl2'), type('3')],
  'Shift+Tab and Tab round the ends of the window': [shiftTab, tab, type('8')],
};

// `held`: the CPU slowed 20 times, and the program held (holdProgram).
async function newPage(held) {
  const context = await browser.newContext({ viewport: { width: 600, height: 600 } });
  await context.setOffline(true);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  if (held) await context.addInitScript(holdProgram);
  const page = await context.newPage();
  if (held) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: 20 });
  return { context, page };
}

describe('the page before the program takes it over', () => {
  for (const [name, steps] of Object.entries(actions)) {
    test(`${name}: the same before as after`, async () => {
      const late = await newPage(false);
      await late.page.goto(pageUrl);
      await late.page.waitForSelector(ready);
      await focusInPointA(late.page);
      for (const step of steps) await step(late.page);
      const want = await state(late.page);

      // The same, the program not yet running: the CPU slowed as on a slow
      // phone, where it takes over a second after the first paint.
      const early = await newPage(true);
      await early.page.goto(pageUrl);
      const busy = () => early.page.evaluate(() => document.getElementById('frmVantrel').hasAttribute('aria-busy'));
      await focusInPointA(early.page);
      for (const step of steps) await step(early.page, true);
      assert.ok(await busy(), 'the program took over before the actions ended');
      await early.page.evaluate(() => window.release());
      await early.page.waitForSelector(ready, { timeout: 30000 });
      assert.deepEqual(await state(early.page), want);
      await late.context.close();
      await early.context.close();
    });
  }
});

describe('the banner and Close before the program takes over', () => {
  test('Close takes the window away once the program runs, and nothing after it fails', async () => {
    const { context, page } = await newPage(true);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl);
    await page.keyboard.type('1');
    await click(page, 'lblClose');
    await page.keyboard.type('2');
    await page.evaluate(() => window.release());
    await page.locator('#closed').waitFor();
    assert.equal(await page.locator('#frmVantrel').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a click on the banner opens the guide once the program runs, the banner keeping the focus', async () => {
    const { context, page } = await newPage(true);
    await page.goto(pageUrl);
    await click(page, 'Picture1');
    assert.equal(context.pages().length, 1);
    const opened = context.waitForEvent('page');
    await page.evaluate(() => window.release());
    await page.waitForSelector(ready);
    const guide = await opened;
    await guide.waitForLoadState();
    assert.equal(guide.url(), new URL('guide.html', pageUrl).href);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Picture1');
    assert.equal(await page.evaluate(() => message.open), false);
    await context.close();
  });
});

describe('the page without JavaScript', () => {
  test('shows the window as it is and a line that says the calculator needs JavaScript', async () => {
    const context = await browser.newContext({ viewport: { width: 600, height: 700 }, javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pageUrl);
    const line = page.locator('#noscript');
    assert.ok(await line.isVisible());
    assert.match(await line.textContent(), /^Vantrel needs JavaScript/);
    assert.deepEqual(await misplaced(page), []);
    const [frame, below] = await Promise.all(['#frmVantrel', '#noscript'].map((s) => page.locator(s).boundingBox()));
    assert.ok(below.y >= frame.y + frame.height, 'the line is over the window');
    await context.close();
  });
});

describe('the page on a phone or a tablet', () => {
  for (const [device, width, height, ratio] of [
    ['tablet 768 x 1024', 768, 1024, 2], ['tablet 1024 x 1366', 1024, 1366, 2], ['phone on its side', 844, 390, 3]]) {
    test(`${device}: no text under 12 CSS px, and no scrolling where the whole window fits`, async () => {
      const { context, page } = await openTouch(browser, { width, height, ratio });
      const view = await page.evaluate(() => {
        const zoom = parseFloat(getComputedStyle(frmVantrel).zoom);
        const texts = [...frmVantrel.querySelectorAll('*')].filter((e) => e.textContent.trim() || e.matches('input'))
          .map((e) => parseFloat(getComputedStyle(e).fontSize) * zoom);
        return {
          zoom, smallest: Math.min(...texts), frame: frmVantrel.getBoundingClientRect().toJSON(),
          scrollWidth: document.scrollingElement.scrollWidth, scrollHeight: document.scrollingElement.scrollHeight,
        };
      });
      assert.ok(view.smallest >= 12 - 1e-3, `text of ${view.smallest} CSS px`);
      assert.deepEqual(await misscaled(page, view.zoom), []);
      // The window as wide as the screen allows, in its middle.
      assert.ok(view.frame.left >= 0 && view.frame.right <= width + 0.5, JSON.stringify(view.frame));
      assert.ok(Math.abs(view.frame.left - (width - view.frame.right)) <= 1, 'the window is not in the middle');
      assert.equal(view.scrollWidth, width, 'the page scrolls sideways');
      const fits = table.window.height * 12 / 11 <= height;
      if (fits) {
        assert.ok(Math.abs(view.frame.width - width) <= 0.5 || Math.abs(view.frame.height - height) <= 0.5,
          'the window fills neither the width nor the height');
        assert.equal(view.scrollHeight, height, 'the page scrolls');
      } else {
        // Too low a screen: the page scrolls down to the window's foot, and no further.
        assert.ok(Math.abs(view.scrollHeight - view.frame.bottom) <= 1, `${view.scrollHeight} for ${view.frame.bottom}`);
      }
      await page.tap('#lblCal');
      const shown = await page.evaluate(() => message.getBoundingClientRect().toJSON());
      assert.ok(shown.left >= 0 && shown.right <= width && shown.top >= 0 && shown.bottom <= height,
        'the message is not in view');
      await page.screenshot({ path: path.join(build, `page-${device.replaceAll(' ', '-')}.png`) });
      await context.close();
    });
  }
});
