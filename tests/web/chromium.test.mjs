// The page in Chromium, opened from file:// with the network off, driven
// with real keys and mouse clicks.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

import {
  announced, assertShows, coveredBoxes, focusComesTo, openTouch, pasteWays, boxes, build, byName, center, chromiumArgs, click, controls, dialog,
  enterAndEscapeInPoints, example, focused, misplaced, misscaled, pageFile, pageUrl,
  policyReports, readBoxesScript, showsPicture, ring, serve, tabRounds, table, typeAndCalculate, ready, typeInto, value,
  missingValues, languages, locales, namesIn, namesShown, shownIn,
} from './support.mjs';

const require = createRequire(import.meta.url);
const axeSource = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
});
after(async () => { await browser?.close(); });

// A fresh page with no network: every request it makes is kept, and one
// that leaves the machine fails.
async function open({ deviceScaleFactor = 1, init } = {}) {
  const context = await browser.newContext({ deviceScaleFactor, viewport: { width: 600, height: 600 } });
  await context.setOffline(true);
  await context.route(/^https?:/, (route) => route.abort('internetdisconnected'));
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  return { context, page, requests, errors };
}

describe('the page in Chromium', () => {
  test('is the window: title, size, focus in Point A, every control by its name', async () => {
    const { context, page, requests, errors } = await open();
    assert.equal(await page.title(), table.window.caption);
    const frame = await page.locator('#frmVantrel').boundingBox();
    assert.deepEqual([frame.width, frame.height], [table.window.width, table.window.height]);
    assert.equal(await focused(page), 'txtPA');
    for (const c of controls) assert.equal(await page.locator('#' + c.name).count(), 1, c.name);
    const boxAttributes = await page.evaluate((names) => names.map((n) => {
      const e = document.getElementById(n);
      return [e.type, e.maxLength, e.autocomplete, e.spellcheck, e.getAttribute('autocorrect'),
        e.getAttribute('autocapitalize'), e.getAttribute('aria-label')];
    }), boxes);
    for (const [i, a] of boxAttributes.entries())
      assert.deepEqual(a, ['text', -1, 'off', false, 'off', 'off', byName[boxes[i]].accessible], boxes[i]);
    assert.equal(await page.locator('form').count(), 0);
    assert.equal(await page.locator('[accesskey]').count(), 0);
    // The mode is the outer frame's name; a change of it is told on the status line.
    assert.equal(await page.locator('#fr2 > legend').textContent(), '4 Decimal Places');
    assert.equal(await page.getByRole('status').filter({ hasText: /./ }).count(), 0);
    // A caption that names one box labels it; the frames are groups named by their captions.
    assert.deepEqual(await page.evaluate(() => [...txtPA.labels].map((l) => l.id)), ['Label4']);
    assert.equal(await page.getByRole('group', { name: 'Chart Points' }).count(), 1);
    assert.equal(await page.getByRole('button', { name: 'Calculate' }).count(), 1);
    assert.equal(await page.getByRole('textbox', { name: 'Target 2 reward' }).count(), 1);
    assert.deepEqual(requests.filter((u) => !/^(file|data):/.test(u)), [], 'it asked the network');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('up_move_empty_C_4 and points_rendered_first_2 typed and calculated, each mode keeping its own plan', async () => {
    const { context, page } = await open();
    const e1 = example('up_move_empty_C_4'), e10 = example('points_rendered_first_2');
    const status = () => announced(page);
    await typeAndCalculate(page, e1);
    await assertShows(page, e1);
    // Told without moving the focus: each target with its ratio and verdict.
    const told = [0, 1, 2].map((i) => `Target ${i + 1} ${e1.shown[5 + i]}, ratio ${e1.shown[14 + i]}, ${e1.shown[17 + i]}`);
    assert.equal(await status(), ['Calculated', ...told].join('. '));
    assert.equal(await page.locator('#fr2 > legend').textContent(), '4 Decimal Places');
    await click(page, 'lbl2');
    assert.equal(await page.locator('#fr2 > legend').textContent(), '2 Decimal Places');
    assert.equal(await status(), '2 Decimal Places: empty');
    assert.ok(await page.locator('#lbl4').isVisible());
    assert.ok(!(await page.locator('#lbl2').isVisible()));
    assert.deepEqual((await page.evaluate(readBoxesScript, boxes)).map((s) => s.text), Array(20).fill(''));
    await typeAndCalculate(page, e10);
    await assertShows(page, e10);
    await click(page, 'lbl4');
    await assertShows(page, e1);
    await click(page, 'lbl2');
    await assertShows(page, e10);
    await click(page, 'lblClear');
    assert.deepEqual((await page.evaluate(readBoxesScript, boxes)).map((s) => s.text), Array(20).fill(''));
    assert.equal(await status(), 'Cleared');
    // Once read out, the status line is empty again.
    for (const end = Date.now() + 20000; (await status()) && Date.now() < end;) await page.waitForTimeout(100);
    assert.equal(await status(), '');
    await context.close();
  });

  test('a verdict of each colour: Dont Trade on red beside Trade on light blue', async () => {
    const { context, page } = await open();
    const e4 = example('ratio_shown_2_4');
    await typeAndCalculate(page, e4);
    await assertShows(page, e4);
    await context.close();
  });

  test('missing values: one modal dialog with one OK, nothing else takes input, focus goes back', async () => {
    const { context, page } = await open();
    await typeInto(page, 'txtPA', '1.2');
    await click(page, 'lblCal');
    assert.deepEqual(await dialog(page), missingValues);
    // A click on Clear and typing go nowhere while it is open.
    const { x, y } = await center(page, 'lblClear');
    await page.mouse.click(x, y);
    await page.keyboard.type('9');
    assert.equal(await page.locator('#txtPA').inputValue(), '1.2');
    assert.ok((await dialog(page)).open);
    await page.keyboard.press('Enter');
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), 'txtPA');
    assert.equal(await page.locator('#txtPA').inputValue(), '1.2');
    assert.equal(await page.locator('#txtPB').inputValue(), '');
    await context.close();
  });

  test('the message is a dialog named by its title, which takes the focus; after OK, and after any button label is pressed by the mouse or a screen reader\'s action, the focus is back in the box that had it', async () => {
    const { context, page } = await open();
    const cdp = await context.newCDPSession(page);
    await click(page, 'txtRew2');
    // A screen reader's action clicks without a press of the mouse, wherever the focus is.
    const action = (name) => page.evaluate((n) => { document.activeElement.blur(); document.getElementById(n).click(); }, name);
    await action('lblCal');
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    // Named by its title, its text inside it, said once: no description
    // on it or on OK repeats either.
    const shown = nodes.find((n) => n.role?.value === 'dialog');
    assert.deepEqual([shown?.name?.value, shown?.description?.value], ['Missing Values', undefined]);
    const ok = nodes.find((n) => n.role?.value === 'button' && n.name?.value === 'OK');
    assert.equal(ok?.description?.value, undefined);
    assert.equal(await page.getByRole('dialog', { name: 'Missing Values', exact: true }).count(), 1);
    assert.equal(await focused(page), 'message');
    await page.keyboard.press('Enter');
    assert.equal(await focusComesTo(page, 'txtRew2'), 'txtRew2');
    for (const press of [(n) => click(page, n), action])
      for (const name of ['lblCal', 'lbl2', 'lbl4', 'lblClear']) {
        if (name === 'lblCal') await page.evaluate(() => { txtPA.value = '1.2'; txtPB.value = '1.3'; });
        await press(name);
        assert.equal(await focusComesTo(page, 'txtRew2'), 'txtRew2', name);
        assert.equal((await dialog(page)).open, false, name);
      }
    // Every box by its name: its caption, in the grid its row and column.
    for (const name of boxes)
      assert.equal(await page.getByRole('textbox', { name: byName[name].accessible, exact: true }).count(), 1, name);
    await context.close();
  });

  test('a screen reader\'s Enter or Space on a button label, where its browse mode put the caret, presses it; the focus then comes back to the box that had it, and a key typed meanwhile goes into it', async () => {
    const { context, page } = await open();
    await typeInto(page, 'txtPA', '1.2');
    // The caret on a label, as a screen reader's browse mode puts it.
    const caretOn = (name) => page.evaluate((n) => {
      document.activeElement.blur();
      getSelection().collapse(document.getElementById(n).firstChild, 0);
    }, name);
    await caretOn('lbl2');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#fr2 > legend').textContent(), '2 Decimal Places');
    assert.equal(await focusComesTo(page, 'txtPA'), 'txtPA');
    await caretOn('lbl4');
    await page.keyboard.press(' ');
    assert.equal(await page.locator('#fr2 > legend').textContent(), '4 Decimal Places');
    await page.keyboard.type('5');  // at once, before the focus is back
    assert.equal(await value(page, 'txtPA'), '5');
    assert.equal(await focused(page), 'txtPA');
    // Without a screen reader the labels cannot be reached: Tab never
    // stops on them, and Enter or Space in a box presses nothing.
    assert.deepEqual((await tabRounds(page, 1)).filter((id) => byName[id].kind === 'button'), []);
    for (const key of ['Enter', ' ']) await page.keyboard.press(key);
    assert.equal(await page.locator('#fr2 > legend').textContent(), '4 Decimal Places');
    await context.close();
  });

  test('a paste is taken up to its first line break, then the change rule judges it', async () => {
    const { context, page } = await open();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const digits = '7'.repeat(1 << 20);
    const cases = [['1.2345\n', '1.2345'], ['1.2345\r\n', '1.2345'], ['1.2\n3', '1.2'], ['\n1.2', ''], ['-5\n', '-5'],
      ['-5', '-5'], ['1.2 3', ''], ['0.' + digits + '\n', '0.' + digits]];
    for (const [pasted, shown] of cases) {
      await page.evaluate(() => { txtPA.value = ''; });
      await click(page, 'txtPA');
      await page.evaluate((t) => navigator.clipboard.writeText(t), pasted);
      await page.keyboard.press('Control+V');
      const got = await page.locator('#txtPA').inputValue();
      assert.ok(got === shown, `${JSON.stringify(pasted.slice(0, 12))} left ${JSON.stringify(got.slice(0, 12))} (${got.length} characters)`);
    }
    // A megabyte of digits, too large a number for the change rule, goes as it would without its line break.
    const pasted = [];
    for (const text of [digits, digits + '\n']) {
      await page.evaluate(() => { txtPA.value = '1'; });
      await page.evaluate((t) => navigator.clipboard.writeText(t), text);
      await page.keyboard.press('Control+V');
      pasted.push(await page.locator('#txtPA').inputValue());
    }
    assert.ok(pasted[0] === pasted[1], `${pasted[0].length} and ${pasted[1].length} characters`);
    // A paste with nothing before its line break leaves the box as it was.
    await page.evaluate((t) => navigator.clipboard.writeText(t), '\n1.2');
    await page.keyboard.type('9');
    await page.keyboard.press('Control+V');
    assert.equal(await page.locator('#txtPA').inputValue(), '9');
    await context.close();
  });

  test('every way a text comes into a box goes through the paste rule: Ctrl+V, Shift+Insert, a paste with no text, and a real drag and drop, which is a copy', async () => {
    const { context, page } = await open();
    await pasteWays(page, async (source, target) => {
      // Dragged from the middle of the source's selected text.
      const from = await page.locator(source).boundingBox(), to = await center(page, target.slice(1));
      await page.mouse.move(from.x + 8, from.y + 8);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 5 });
      await page.mouse.up();
    });
    await context.close();
  });

  test('the form is in the page before any script runs: the same at first paint as once the program has taken it over, and what was typed before kept for the change rule', async () => {
    // The page with its program held back until the test starts it (and so
    // without the policy, whose digest is of the page as built).
    const held = (await readFile(pageFile, 'utf8'))
      .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '')
      .replace('afterFirstPaint(vantrel);', '');
    const context = await browser.newContext({ viewport: { width: 600, height: 600 } });
    const page = await context.newPage();
    await page.setContent(held);
    const look = () => page.evaluate((names) => names.map((n) => {
      const e = document.getElementById(n), s = getComputedStyle(e);
      return [n, e.getBoundingClientRect().toJSON(), s.font, s.color, s.backgroundColor, s.borderColor, e.textContent];
    }), ['frmVantrel', ...controls.map((c) => c.name)]);
    const before = await look();
    await typeInto(page, 'txtPA', '1.25');
    await typeInto(page, 'txtRisk1', 'abc');
    // Judged key by key once the program runs: the comma empties the box.
    await typeInto(page, 'txtPB', '1,1.3');
    assert.equal(await value(page, 'txtPB'), '1,1.3', 'the program ran before it was started');
    assert.equal(await page.locator(ready).count(), 0, 'the window is not busy before the program runs');
    await page.evaluate(() => vantrel());
    await page.waitForSelector(ready);
    assert.deepEqual(await look(), before);
    assert.deepEqual(await Promise.all(['txtPA', 'txtPB', 'txtRisk1'].map((n) => value(page, n))), ['1.25', '1.3', 'abc']);
    assert.equal(await focused(page), 'txtPB');
    await click(page, 'lblCal');
    assert.equal(await value(page, 'txttrace1'), '1.2809');
    await context.close();
  });

  test('the same form as static HTML, with no script, for the start-up bench', async () => {
    const context = await browser.newContext({ viewport: { width: 600, height: 600 } });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(build, 'vantrel-static.html')).href);
    assert.equal(await page.locator('script').count(), 0);
    assert.deepEqual(await misplaced(page), []);
    assert.equal(await page.locator('#fr2 > legend').textContent(), '4 Decimal Places');
    assert.equal(await focused(page), 'txtPA');
    await context.close();
  });

  test('a plan too large to calculate: the warning, and the boxes up to the failed step', async () => {
    const { context, page } = await open();
    const big = '1' + '0'.repeat(308);
    // Pasted whole: typed key by key, the lone "-" would be emptied.
    await click(page, 'txtPA');
    await page.keyboard.insertText('-' + big);
    await click(page, 'txtPB');
    await page.keyboard.insertText(big);
    await click(page, 'lblCal');
    const d = await dialog(page);
    assert.deepEqual([d.title, d.text, d.icon, d.buttons], [
      'Calculation Failed', 'The chart values are too large to calculate.', 'Warning', ['OK']]);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#txtPA').inputValue(), '-' + big + '.');
    await context.close();
  });

  test('the change rule: a typed letter empties a Point box, told once the typing pauses with what the box then holds', async () => {
    const { context, page } = await open();
    const status = () => announced(page);
    const heard = async (told, name) => {
      for (const end = Date.now() + 10000; (await status()) !== told && Date.now() < end;) await page.waitForTimeout(50);
      assert.equal(await status(), told, name);
    };
    for (const name of ['txtPA', 'txtPB', 'txtPC']) {
      await typeInto(page, name, '1.2');
      assert.equal(await page.locator('#' + name).inputValue(), '1.2');
      await page.keyboard.type('x');
      assert.equal(await page.locator('#' + name).inputValue(), '', name);
      const caption = byName[name].accessible;
      await heard(`${caption} emptied: not a number. ${caption} now empty`, name);
    }
    // Five keys a second: the comma empties the box, the digits after it
    // are typed before the notice, which then names them.
    await click(page, 'lblClear');
    await page.locator('#txtPA').focus();
    await page.keyboard.type('1,25', { delay: 200 });
    assert.equal(await page.locator('#txtPA').inputValue(), '25');
    await heard('Point A emptied: not a number. Point A now 25', '1,25');
    await typeInto(page, 'txtRisk1', 'abc');  // a result box keeps what is typed
    assert.equal(await page.locator('#txtRisk1').inputValue(), 'abc');
    await context.close();
  });

  test('Tab and Shift+Tab go round the twenty boxes and the banner, three times each, never leaving the window; Enter and Escape do nothing', async () => {
    const { context, page } = await open();
    assert.deepEqual(await tabRounds(page, 3), ring('txtPA', 3));
    // A box entered by Tab has its whole text selected, as on the desktop.
    await page.keyboard.type('1.2');
    await tabRounds(page, 1);
    assert.deepEqual(await page.evaluate(() => [txtPA.selectionStart, txtPA.selectionEnd]), [0, 3]);
    await page.keyboard.press('Backspace');
    // The banner reaches 3 px past the window: focused, it scrolls nothing.
    await page.locator('#Picture1').focus();
    assert.deepEqual(await misplaced(page), []);
    await page.locator('#txtPA').focus();
    assert.deepEqual(await tabRounds(page, 3, true), ring('txtPA', 3, true));
    assert.equal(await focused(page), 'txtPA');
    await enterAndEscapeInPoints(page);
    assert.equal(await focused(page), 'txtPB');
    assert.equal((await dialog(page)).open, false);
    assert.equal(await page.locator('#txttrace1').inputValue(), '', 'a key calculated');
    assert.equal(page.url(), pageUrl);
    // Button labels never take the focus.
    await click(page, 'lblClear');
    assert.equal(await focusComesTo(page, 'txtPB'), 'txtPB');
    assert.equal(await page.locator('#txtPA').inputValue(), '');
    await context.close();
  });

  test('the banner opens the page once, with no way back to this one; a blocked pop-up shows the warning that it could not be opened', async () => {
    const record = () => {
      const open = window.open;
      window.opened = [];
      window.open = function (...args) {
        window.opened.push(args);
        return open.apply(this, args);
      };
    };
    {
      const { context, page } = await open({ init: record });
      assert.equal(await page.locator('#Picture1').evaluate((e) => getComputedStyle(e).cursor.startsWith('url(')), true);
      const popup = context.waitForEvent('page');
      await click(page, 'Picture1');
      const opened = await popup;
      const calls = await page.evaluate(() => window.opened);
      assert.equal(calls.length, 1);
      assert.equal(calls[0][0], 'guide.html');
      assert.equal(calls[0][1], '_blank');
      await opened.waitForLoadState();
      assert.equal(opened.url(), new URL('guide.html', pageUrl).href);  // the guide beside the page
      assert.match(await opened.title(), /Vantrel/);
      assert.equal(await opened.evaluate(() => window.opener), null);
      assert.equal((await dialog(page)).open, false);
      await context.close();
    }
    {
      const { context, page } = await open({ init: () => { window.open = () => null; } });
      await click(page, 'Picture1');
      const d = await dialog(page);
      assert.deepEqual([d.title, d.text, d.icon, d.buttons, d.focus], [
        'URL FAILED', 'Webpage could not be opened', 'Warning', ['OK'], 'message']);
      assert.equal(await page.getByRole('dialog', { name: 'Warning URL FAILED', exact: true }).count(), 1);
      await click(page, 'messageOK');
      assert.equal(await focused(page), 'Picture1');  // the banner took the focus with the click
      await context.close();
    }
  });

  test('Close: a tab the browser will not close takes the window away and can start it again', async () => {
    const { context, page } = await open();
    await click(page, 'lblClose');
    assert.equal(await page.locator('#frmVantrel').count(), 0);
    assert.ok(await page.locator('#closed').isVisible());
    assert.match(await page.locator('#closed').textContent(), /Vantrel was closed/);
    await page.locator('#closed a').click();
    await page.waitForSelector(ready);
    assert.ok(await page.locator('#frmVantrel').isVisible());
    await context.close();
  });

  for (const ratio of [1, 1.5, 2]) {
    test(`every control at its place and size, at ${ratio} device pixels to a pixel`, async () => {
      const { context, page } = await open({ deviceScaleFactor: ratio });
      assert.deepEqual(await misplaced(page), []);
      assert.deepEqual(await coveredBoxes(page), []);
      const pictures = await page.evaluate(() => ['Image1', 'Picture1'].map((n) => getComputedStyle(document.getElementById(n)).backgroundImage));
      const [logo, banner] = ratio >= 1.25 ? ['web/logo.svg', 'web/banner.svg'] : ['logo.jpg', 'banner.jpg'];
      assert.ok(showsPicture(pictures[0], logo), `the logo at ${ratio} is not ${logo}`);
      assert.ok(showsPicture(pictures[1], banner), `the banner at ${ratio} is not ${banner}`);
      await context.close();
    });
  }

  for (const [device, width, height, ratio] of [['phone', 390, 844, 3], ['tablet', 820, 1180, 2]]) {
    test(`on a ${device} (${width} x ${height}, a coarse pointer) the whole window in view, scaled by one factor, the message over it`, async () => {
      const { context, page } = await openTouch(browser, { width, height, ratio });
      const zoom = Math.min(width / table.window.width, height / table.window.height);
      const view = await page.evaluate(() => ({
        frame: frmVantrel.getBoundingClientRect().toJSON(), width: innerWidth, height: innerHeight,
        scrollWidth: document.scrollingElement.scrollWidth, scrollHeight: document.scrollingElement.scrollHeight,
      }));
      assert.equal(view.width, width);  // the viewport is the screen's width
      assert.ok(view.frame.left >= 0 && view.frame.top >= 0 && view.frame.right <= width + 0.5 &&
        view.frame.bottom <= height + 0.5, JSON.stringify(view.frame));
      assert.ok(Math.abs(view.frame.width - width) <= 0.5 || Math.abs(view.frame.height - height) <= 0.5,
        'the window fills the width or the height');
      assert.ok(view.scrollWidth <= width && view.scrollHeight <= height, 'the page scrolls');
      assert.deepEqual(await misscaled(page, zoom), []);
      assert.deepEqual(await coveredBoxes(page), []);
      const logo = await page.evaluate(() => getComputedStyle(Image1).backgroundImage);
      assert.ok(showsPicture(logo, 'web/logo.svg'), 'the logo is not the vector one');
      await page.tap('#lblCal');
      const [message, frame] = await page.evaluate(() => [message, frmVantrel].map((e) => e.getBoundingClientRect().toJSON()));
      assert.ok(message.left >= frame.left && message.right <= frame.right && message.top >= frame.top &&
        message.bottom <= frame.bottom, 'the message is not over the window');
      await page.screenshot({ path: path.join(build, `page-${device}.png`) });
      await context.close();
    });
  }

  test('with a fine pointer (1280 x 800) the window at its own size', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForSelector(ready);
    assert.deepEqual(await misplaced(page), []);
    await context.close();
  });

  // The Qt window's picture of the same plan, taken by web_test.sh with
  // scripts/screenshot.sh, which types ratio_shown_2_4.
  const qtShot = process.env.VANTREL_QT_SHOT;
  test('at one device pixel to a pixel, the page looks as the Qt window with the same plan: borders, boxes, colours and pictures alike, text aside', { skip: !qtShot && 'no picture of the Qt window' }, async () => {
    const { context, page } = await open();
    await typeAndCalculate(page, example('ratio_shown_2_4'));
    // The Qt picture shows no focus: blurred once the focus is back in the
    // box it left for the press of Calculate.
    await focusComesTo(page, 'txtPC');
    await page.evaluate(() => document.activeElement.blur());
    await page.mouse.move(0, 0);
    const shot = await page.locator('#frmVantrel').screenshot();
    const qt = await readFile(qtShot);
    const result = await page.evaluate(async ({ ours, theirs, names }) => {
      const pixels = async (png) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const [a, b] = [await pixels(ours), await pixels(theirs)];
      if (a.width !== b.width || a.height !== b.height) return { size: [a.width, a.height, b.width, b.height] };
      // Text is drawn by each toolkit its own way: the insides of the
      // captions, buttons, boxes and legends are left out, their borders kept.
      const origin = frmVantrel.getBoundingClientRect();
      const text = [], insides = [];
      for (const n of names) {
        const e = document.getElementById(n);
        const rect = (r, by) => [r.left - origin.left + by, r.top - origin.top + by, r.right - origin.left - by, r.bottom - origin.top - by];
        if (/caption|button|box/.test(e.className) && !e.hidden) text.push(rect(e.getBoundingClientRect(), 1));
        if (/box/.test(e.className)) insides.push([n, rect(e.getBoundingClientRect(), 1)]);
        if (/frame/.test(e.className)) text.push(rect(e.querySelector('legend').getBoundingClientRect(), -1));
      }
      const at = (x, y) => (y * a.width + x) * 4;
      const differs = (i, tolerance) => [0, 1, 2].some((c) => Math.abs(a.data[i + c] - b.data[i + c]) > tolerance);
      const inside = (x, y, [l, t, r, bottom]) => x >= l && x < r && y >= t && y < bottom;
      let compared = 0;
      const different = [];
      for (let y = 0; y < a.height; ++y)
        for (let x = 0; x < a.width; ++x) {
          if (text.some((r) => inside(x, y, r))) continue;
          ++compared;
          if (differs(at(x, y), 24)) different.push(`${x},${y}`);
        }
      // Each box's back colour: the colour most of its inside has.
      const backs = insides.filter(([, r]) => {
        const most = (data) => {
          const count = new Map();
          for (let y = Math.ceil(r[1]); y < r[3]; ++y)
            for (let x = Math.ceil(r[0]); x < r[2]; ++x) {
              const i = at(x, y), key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
              count.set(key, (count.get(key) || 0) + 1);
            }
          return [...count].sort((p, q) => q[1] - p[1])[0][0].split(',').map(Number);
        };
        const [ca, cb] = [most(a.data), most(b.data)];
        return ca.some((v, c) => Math.abs(v - cb[c]) > 24);
      }).map(([n]) => n);
      return { compared, different, backs };
    }, { ours: shot.toString('base64'), theirs: qt.toString('base64'), names: controls.map((c) => c.name) });
    assert.equal(result.size, undefined, `sizes ${result.size}`);
    assert.deepEqual(result.backs, [], 'boxes of another back colour');
    // A frame's corner pixel may be drawn either way: a few pixels, no line.
    assert.ok(result.different.length <= 16, `${result.different.length} of ${result.compared} pixels differ: ${result.different.slice(0, 40).join(' ')}`);
    await context.close();
  });

  test('accessibility: no axe-core violations, with a plan shown and with a message open', async () => {
    const { context, page } = await open();
    const contrast = ['color-contrast: #fr2 > legend'];
    const audit = async (what, expected = contrast) => {
      await page.evaluate(axeSource);  // as the browser's own tools run it: the page's policy allows no script tag
      const result = await page.evaluate(() => axe.run(document));
      const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      // The one finding the window's own colours make: the mode's caption,
      // light blue (#8080ff) on white, is 3.4:1 where small text asks 4.5:1.
      assert.deepEqual(found, expected, what);
    };
    await audit('the empty window');
    await typeAndCalculate(page, example('ratio_shown_2_4'));
    await audit('a plan shown');
    await click(page, 'lblClear');
    await click(page, 'lblCal');
    await audit('the missing-values message', []);  // the window behind it is inert
    // Names as a screen reader has them.
    const snapshot = await page.locator('#frmVantrel').ariaSnapshot?.().catch(() => null);
    if (snapshot) assert.match(snapshot, /group "4 Decimal Places"/);
    await context.close();
  });

  test('in forced colours every text keeps a colour of its own against its background', async () => {
    const { context, page } = await open();
    await page.emulateMedia({ forcedColors: 'active' });
    await typeAndCalculate(page, example('ratio_shown_2_4'));
    const pairs = await page.evaluate((names) => names.map((n) => {
      const s = getComputedStyle(document.getElementById(n));
      return [n, s.color, s.backgroundColor];
    }), controls.filter((c) => c.visible && c.kind !== 'image' && c.kind !== 'picture').map((c) => c.name));
    for (const [name, color, back] of pairs) assert.notEqual(color, back, name);
    // The verdicts, which lose their colours, keep apart by their borders.
    const borders = await page.evaluate(() => [txtYN1, txtYN2, txtYN3].map((e) => getComputedStyle(e).borderTopStyle));
    const verdicts = example('ratio_shown_2_4').shown.slice(17);
    for (let i = 0; i < 3; ++i)
      for (let k = 0; k < 3; ++k)
        assert.equal(borders[i] === borders[k], verdicts[i] === verdicts[k], `${verdicts.join()}: ${borders.join()}`);
    assert.deepEqual(await coveredBoxes(page), []);
    await context.close();
  });

  // Opens `url` in a new tab: the page (`program`), ready, or any other.
  // What a launch needs is the document and, for the page, the program
  // running: the load event, which waits on the service worker's answers
  // for everything the page asks for, is not waited for.
  //
  // About one launch in thirty under load, driven through DevTools, never
  // reaches the page: the browser dispatches its request to no instance of
  // the worker (a log kept by the worker itself shows no such request, and
  // the next request is served by a fresh instance), the automated
  // browser's known race in starting a service worker it is attached to.
  // Such a launch is given up after 10 s and made once more, in a new tab,
  // as a user would reload; a second failure fails the test.
  async function launch(context, url, program = true) {
    for (let attempt = 1; ; ++attempt) {
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(e.message));
      try {
        await page.goto(url, { waitUntil: 'domcontentloaded', timeout: attempt === 1 ? 10000 : 30000 });
      } catch (e) {
        if (attempt > 1 || e.name !== 'TimeoutError') throw e;
        console.log(`${url}: the launch never reached the page; launched again`);
        await page.close();
        continue;
      }
      if (program) await page.waitForSelector(ready);
      return { page, errors };
    }
  }

  test('served from a web server, the page alone asks for no file that is not there', async () => {
    const server = await serve(build);
    const context = await browser.newContext();
    try {
      const { page, errors } = await launch(context, server.url);
      await page.evaluate(() => new Promise(requestAnimationFrame));
      assert.deepEqual(server.requests, ['200 /vantrel.html']);
      assert.deepEqual(errors, []);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0);
      // Its policy lets nothing it runs connect anywhere, its own server included.
      const injected = await policyReports(page, () => fetch('guide.html').then(() => 'fetched', (e) => e.name));
      assert.deepEqual(injected, { outcome: 'TypeError', violations: ['connect-src'] });
      assert.deepEqual(server.requests, ['200 /vantrel.html']);
    } finally {
      await server.close();
      await context.close();
    }
  });

  // Runs `use` on a copy of site/ in a folder of its own, served, with a
  // browser context of its own.
  async function withSite(use) {
    const folder = await mkdtemp(path.join(tmpdir(), 'vantrel-site-'));
    await cp(path.join(build, 'site'), folder, { recursive: true });
    const server = await serve(folder);
    const context = await browser.newContext();
    try {
      await use({ folder, server, context });
    } finally {
      await server.close().catch(() => {});
      await context.close();
      await rm(folder, { recursive: true, force: true });
    }
  }

  // What each launch shows: the version a page says it is.
  const build_ = (page) => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'first');
  // The version a launch of `url` shows, its tab closed again.
  const launched = async (context, url) => {
    const { page } = await launch(context, url);
    const shown = await build_(page);
    await page.close();
    return shown;
  };
  const newVersion = async (folder, name, worker) => {
    const pageFile = path.join(folder, 'vantrel.html'), workerFile = path.join(folder, 'sw.js');
    const text = (await readFile(pageFile, 'utf8')).replace(/<meta name="build"[^>]*>/, '');
    await writeFile(pageFile, text.replace('<title>', `<meta name="build" content="${name}"><title>`));
    if (worker) await writeFile(workerFile, (await readFile(workerFile, 'utf8')).replace(/const cacheName = "[^"]*"/, `const cacheName = "vantrel-${name}"`));
  };

  test('site/ installs; a new version, found past the HTTP cache, is in use at the launch after the one that found it, its new worker taking over with a tab open; it works offline', async () => {
    await withSite(async ({ folder, server, context }) => {
      const first = await launch(context, server.url);
      await first.page.evaluate(() => navigator.serviceWorker.ready);
      await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const link = await first.page.evaluate(() => document.querySelector('link[rel=manifest]').href);
      assert.equal((await (await fetch(link)).json()).name, 'Vantrel');
      assert.deepEqual(server.requests.filter((r) => !r.startsWith('200 ')), [], 'a file that is not there');
      assert.deepEqual(first.errors, []);
      await first.page.locator('#txtPA').focus();
      await first.page.keyboard.type('1.2');

      // A new version beside it, with a worker and a cache of its own: the
      // launch that finds it shows the cached page at once.
      await newVersion(folder, 'next', true);
      const next = await launch(context, server.url);
      assert.equal(await build_(next.page), 'first');
      // The new worker takes over while the first tab is still open.
      await next.page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        return !registration.waiting && !registration.installing && registration.active?.state === 'activated' &&
          (await caches.keys()).join() === 'vantrel-next' &&
          (await (await caches.match('vantrel.html'))?.text())?.includes('"next"');
      }, null, { polling: 200, timeout: 20000 });
      await next.page.close();
      assert.equal(await launched(context, server.url), 'next');
      // A page changed under the same worker comes the same way.
      await newVersion(folder, 'later', false);
      const later = await launch(context, server.url);
      assert.equal(await build_(later.page), 'next');
      await later.page.waitForFunction(async () => (await (await caches.match('vantrel.html')).text()).includes('"later"'),
        null, { polling: 200, timeout: 20000 });
      await later.page.close();
      assert.equal(await launched(context, server.url), 'later');
      // The first tab was not reloaded under its user.
      assert.equal(await first.page.locator('#txtPA').inputValue(), '1.2');
      assert.equal(await build_(first.page), 'first');

      await server.close();
      await context.setOffline(true);
      const offline = await launch(context, server.url);
      assert.equal(await build_(offline.page), 'later');
      await typeAndCalculate(offline.page, example('up_move_empty_C_4'));
      await assertShows(offline.page, example('up_move_empty_C_4'));
    });
  });

  test('site/ on a network that connects and never answers shows the cached page at once; its icons pass its policy, and the guide has its icon', async () => {
    await withSite(async ({ server, context }) => {
      const first = await launch(context, server.url);
      await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      // Checked for installing, the site's manifest and its icons are fetched.
      const cdp = await context.newCDPSession(first.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      // (A test's browser context counts as private, where nothing installs.)
      assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((e) => e !== 'in-incognito'), []);
      const guide = await launch(context, new URL('guide.html', server.url).href, false);
      const icon = await guide.page.evaluate(async () => {
        const image = new Image();
        image.src = document.querySelector('link[rel=icon]').href;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      });
      assert.ok(icon[0] >= 32 && icon[0] === icon[1], `the guide's icon is ${icon.join(' x ')}`);
      assert.deepEqual(server.requests.filter((r) => !r.startsWith('200 ') || r.includes('favicon')), []);
      assert.deepEqual([...first.errors, ...guide.errors], []);

      server.hang();
      const hung = await launch(context, server.url);
      // From the start of the navigation to the page's first byte: the
      // cache's answer, not the network's (which never comes).
      const answered = await hung.page.evaluate(() => performance.getEntriesByType('navigation')[0].responseStart);
      assert.ok(answered < 1000, `the page came after ${answered} ms`);
      assert.ok(server.requests.some((r) => r.startsWith('hung ')), 'the network was not asked');
      await typeAndCalculate(hung.page, example('up_move_empty_C_4'));
      await assertShows(hung.page, example('up_move_empty_C_4'));
      assert.deepEqual(hung.errors, []);
    });
  });
});

describe('the page in German, for a browser that asks for German first', () => {
  const opened = async (locale) => {
    const context = await browser.newContext({ locale, viewport: { width: 600, height: 600 } });
    await context.setOffline(true);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl);
    await page.waitForSelector(ready);
    return { context, page, errors };
  };

  test('every caption and name as the language\'s table gives them, the page\'s language and title; English in en-US', async () => {
    for (const [language, locale] of Object.entries(locales)) {
      const { context, page, errors } = await opened(locale);
      assert.equal(await page.evaluate(() => document.documentElement.lang), languages[language].texts.language, locale);
      assert.equal(await page.title(), languages[language].texts.title);
      assert.deepEqual(await namesShown(page), namesIn(language), locale);
      assert.equal(await page.getByRole('img', { name: languages[language].texts.warning, includeHidden: true }).count(), 1);
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('Missing Values, a plan\'s verdicts, the German banner, which opens the German guide', async () => {
    const { context, page } = await opened('de-DE');
    const { texts } = languages.de;
    await click(page, 'lblCal');
    assert.deepEqual(await dialog(page), {
      ...missingValues, title: texts.missingValuesTitle, text: texts.missingValuesText, buttons: [texts.ok] });
    await page.keyboard.press('Escape');
    // The verdicts in German, on their colours; each mode's plan.
    const verdicts = [];
    for (const name of ['ratio_shown_2_4', 'points_rendered_first_2']) {
      await click(page, 'lblClear');
      const e = shownIn(example(name), 'de');
      if (e.twoDecimals !== (await page.locator('#lbl4').isVisible())) await click(page, e.twoDecimals ? 'lbl2' : 'lbl4');
      await typeAndCalculate(page, e);
      await assertShows(page, e);
      verdicts.push((await page.evaluate(readBoxesScript, boxes)).slice(17).map((s) => s.text));
    }
    assert.deepEqual(verdicts, [['Kein Trade', 'Trade', 'Trade'], ['Trade', 'Trade', 'Trade']]);
    assert.equal(await page.locator('#fr2 > legend').textContent(), '2 Dezimalstellen');
    const banner = await page.locator('#Picture1').evaluate((e) => getComputedStyle(e).backgroundImage);
    assert.ok(showsPicture(banner, 'banner.de.jpg'), 'the banner is not the German one');
    const popup = context.waitForEvent('page');
    await click(page, 'Picture1');
    const guide = await popup;
    await guide.waitForLoadState();
    assert.equal(guide.url(), new URL(texts.guideFile, pageUrl).href);
    assert.equal(await guide.evaluate(() => document.documentElement.lang), 'de');
    await context.close();
  });
});
