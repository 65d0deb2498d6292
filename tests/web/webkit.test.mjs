// The page in WebKitGTK (the engine of Safari): MiniBrowser through
// WebKitWebDriver (webkit.mjs), from file://, with real keys and clicks,
// on the X display that web_test.sh gives it. What the engine's driver
// cannot do is tested in Chromium and Firefox only: a device scale factor,
// touch and a coarse pointer, forced colours, scripts put in before the
// page's own, the network cut off or served, the clipboard.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  assertInGerman, assertShows, boxes, build, click, controls, coveredBoxes, desktopPixels, dialog, drawPictureScript,
  drawnPictures, enterAndEscapeInPoints, focused, focusComesTo, misplaced, missingValues, pageUrl, pixelDifference,
  readBoxesScript, ready, ring, shiftTab, tabRounds, table, typeAndCalculate, typeInto, value,
} from './support.mjs';
import { launchWebKit } from './webkit.mjs';

let page;
before(async () => {
  page = await launchWebKit();
  await page.setViewport({ width: 600, height: 600 });
});
after(async () => { await page?.close(); });

async function open() {
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
}
const legend = () => page.evaluate(() => document.querySelector('#fr2 > legend').textContent);
const shown = async () => (await page.evaluate(readBoxesScript, boxes)).map((s) => s.text);

describe('the page in WebKit', () => {
  test('every typed example calculated in its mode, each mode keeping its own plan', async () => {
    await open();
    assert.equal(await page.title(), table.window.caption);
    assert.equal(await focused(page), 'txtPA');
    const last = {};
    for (const e of table.examples) {
      const inTwo = (await legend()) === '2 Decimal Places';
      if (inTwo !== e.twoDecimals) await click(page, inTwo ? 'lbl4' : 'lbl2');
      await click(page, 'lblClear');
      await typeAndCalculate(page, e);
      await assertShows(page, e);
      last[e.twoDecimals] = e;
    }
    // Switched back and forth: each mode's last plan, as it was.
    for (const two of [true, false, true]) {
      await click(page, two ? 'lbl2' : 'lbl4');
      await assertShows(page, last[two]);
    }
  });

  test('the modes: the caption names the mode, the other switch on the same spot, a fresh mode empty', async () => {
    await open();
    const switches = () => page.evaluate(() => [lbl2, lbl4].map((e) => [e.id, !e.hidden, e.getBoundingClientRect().toJSON()]));
    assert.equal(await legend(), '4 Decimal Places');
    const [two, four] = await switches();
    assert.deepEqual([two[1], four[1]], [true, false]);
    await typeInto(page, 'txtPA', '1.2');
    await click(page, 'lbl2');
    assert.equal(await legend(), '2 Decimal Places');
    const [twoAfter, fourAfter] = await switches();
    assert.deepEqual([twoAfter[1], fourAfter[1]], [false, true]);
    assert.deepEqual(fourAfter[2], two[2]);
    assert.deepEqual(await shown(), Array(20).fill(''));
    await click(page, 'lbl4');
    assert.equal(await legend(), '4 Decimal Places');
  });

  test('Tab and Shift+Tab go round the twenty boxes and the banner; Enter and Escape do nothing; the button labels take no focus', async () => {
    await open();
    assert.deepEqual(await tabRounds(page, 3), ring('txtPA', 3));
    assert.deepEqual(await tabRounds(page, 3, true), ring('txtPA', 3, true));
    await enterAndEscapeInPoints(page);
    assert.equal(await focused(page), 'txtPB');
    assert.equal(await value(page, 'txttrace1'), '', 'a key calculated');
    assert.equal((await dialog(page)).open, false);
    await shiftTab(page);
    await click(page, 'lblClear');
    assert.equal(await focusComesTo(page, 'txtPA'), 'txtPA');
    // The banner, focused, scrolls nothing.
    await page.evaluate(() => Picture1.focus());
    assert.deepEqual(await misplaced(page), []);
  });

  test('the messages: Missing Values, modal, closed by Enter with the focus back; a typed letter empties a Point box; the banner blocked warns', async () => {
    await open();
    await typeInto(page, 'txtPA', '1.2');
    await click(page, 'lblCal');
    assert.deepEqual(await dialog(page), missingValues);
    await click(page, 'lblClear');  // behind the dialog: nothing
    await page.keyboard.type('9');
    assert.equal(await value(page, 'txtPA'), '1.2');
    await page.keyboard.press('Enter');
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), 'txtPA');
    await page.keyboard.type('z');
    assert.equal(await value(page, 'txtPA'), '');
    await page.evaluate(() => { window.open = () => null; });
    await click(page, 'Picture1');
    const d = await dialog(page);
    assert.deepEqual([d.title, d.text, d.icon, d.buttons, d.focus],
      ['URL FAILED', 'Webpage could not be opened', 'Warning', ['OK'], 'message']);
    await page.keyboard.press('Escape');
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), 'Picture1');
  });

  test('the layout: every control at its place and size, no box covered, the row captions in the desktop\'s button-text colour', async () => {
    await open();
    assert.deepEqual(await misplaced(page), []);
    assert.deepEqual(await coveredBoxes(page), []);
    // The row captions keep a label's default colour, the desktop's button
    // text, as the engine gives it (WebKitGTK: black at 80 %); the column
    // headers are blue.
    const colours = await page.evaluate((names) => {
      const probe = document.createElement('span');
      probe.style.color = 'ButtonText';
      document.body.append(probe);
      const buttonText = getComputedStyle(probe).color;
      probe.remove();
      return { buttonText, captions: names.map((n) => [n, getComputedStyle(document.getElementById(n)).color]) };
    }, controls.filter((c) => c.kind === 'caption' || c.kind === 'header').map((c) => c.name));
    for (const [name, colour] of colours.captions) {
      const header = controls.find((c) => c.name === name).kind === 'header';
      assert.equal(colour, header ? 'rgb(0, 0, 255)' : colours.buttonText, name);
    }
    await typeAndCalculate(page, table.examples.find((e) => e.name === 'ratio_shown_2_4'));
    await page.mouse.click(590, 590);
    await writeFile(path.join(build, 'page-webkit.png'), await page.screenshot());
  });

  for (const [selector, name, width, height] of drawnPictures)
    test(`the ${name}: at 1x the desktop's pixels, the vector one at 2x like the desktop's 2x pixels`, async () => {
      await open();
      const drawn = async (s, scale) => Buffer.from(await page.evaluate(drawPictureScript, [s, scale, width, height]), 'base64');
      assert.deepEqual(pixelDifference(await drawn(selector, 1), desktopPixels(name, 1)), { mean: 0, most: 0 });
      const { mean } = pixelDifference(await drawn('.twice ' + selector, 2), desktopPixels(name, 2));
      assert.ok(mean <= 3, `mean channel difference ${mean.toFixed(2)}`);
    });
});

// WebKitGTK asks pages for the desktop's language, as the GLib of its
// environment names it.
describe('the page in WebKit on a German desktop (LC_ALL=de_DE.UTF-8)', () => {
  let german;
  before(async () => {
    german = await launchWebKit({ LC_ALL: 'de_DE.UTF-8', LANGUAGE: '' });
    await german.setViewport({ width: 600, height: 600 });
  });
  after(async () => { await german?.close(); });

  test('every caption and name in German, Missing Values, a plan\'s verdicts, the German banner', async () => {
    await german.goto(pageUrl);
    await german.waitForSelector(ready);
    await assertInGerman(german);
  });
});
