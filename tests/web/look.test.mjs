// Each control's text where the control table puts it, in Chromium: the
// captions' and labels' text left-aligned against their left edge or
// centred as the table says, line by line, the value boxes' text kept its
// margins from their edges, and each frame's caption set into its line as
// the Qt window sets it; and every caption within its control, in each
// language of the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

import { chromiumArgs, controls, example, locales, pageUrl, ready, table, typeAndCalculate } from './support.mjs';

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
});
after(async () => { await browser?.close(); });

test('every text aligned and inset as the control table says', async () => {
  const context = await browser.newContext({ viewport: { width: 600, height: 600 } });
  await context.setOffline(true);
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
  await typeAndCalculate(page, example('ratio_shown_2_4'));

  // Both switches, the one each mode shows.
  const labels = controls.filter((c) => ['caption', 'header', 'button'].includes(c.kind));
  const measure = () => page.evaluate((names) => names.map((n) => {
    // Each line of the label's text, against the label's inner edges.
    const e = document.getElementById(n);
    const s = getComputedStyle(e);
    const r = e.getBoundingClientRect();
    const inner = {
      left: r.left + parseFloat(s.borderLeftWidth) + parseFloat(s.paddingLeft),
      right: r.right - parseFloat(s.borderRightWidth) - parseFloat(s.paddingRight),
    };
    const range = document.createRange();
    range.selectNodeContents(e);
    const lines = [...range.getClientRects()].map((l) => ({ left: l.left - inner.left, right: inner.right - l.right }));
    return { name: n, lines: e.hidden ? null : lines };
  }), labels.map((c) => c.name));
  const measured = await measure();
  await page.click('#lbl2');
  for (const [i, m] of (await measure()).entries()) measured[i].lines ??= m.lines;
  for (const [i, { name, lines }] of measured.entries()) {
    const c = labels[i];
    assert.ok(lines?.length > 0, `${name} shows no text`);
    for (const line of lines) {
      if (c.align === 'center') assert.ok(Math.abs(line.left - line.right) <= 1, `${name} is not centred: ${JSON.stringify(line)}`);
      else assert.ok(Math.abs(line.left) < 0.5 && line.right > 0, `${name} does not start at its left edge: ${JSON.stringify(line)}`);
    }
  }

  const boxes = controls.filter((c) => c.box >= 0);
  const styles = await page.evaluate((names) => names.map((n) => {
    const s = getComputedStyle(document.getElementById(n));
    return { align: s.textAlign, padding: [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(parseFloat) };
  }), boxes.map((c) => c.name));
  const { valueTextMarginX: x, valueTextMarginY: y } = table.window;
  for (const [i, s] of styles.entries()) {
    const c = boxes[i];
    assert.equal(s.align === 'center' ? 'center' : 'left', c.align, `${c.name}'s alignment`);
    assert.deepEqual(s.padding, [y, x, y, x], `${c.name}'s text margins`);
  }

  // Each frame's caption set into its line 8 px in, the line stopping a
  // pixel clear of the caption's text on either side, as the Qt window
  // draws it: the legend is the band the line stops at.
  const frames = controls.filter((c) => c.kind === 'frame');
  const bands = await page.evaluate((names) => names.map((n) => {
    const frame = document.getElementById(n).getBoundingClientRect();
    const legend = document.querySelector(`#${n} > legend`);
    const band = legend.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(legend);
    const text = range.getBoundingClientRect();
    return { name: n, inset: band.left - frame.left, before: text.left - band.left, after: band.right - text.right };
  }), frames.map((c) => c.name));
  for (const band of bands) {
    const near = (a, b) => Math.abs(a - b) < 0.5;
    assert.ok(near(band.inset, 8) && near(band.before, 1) && near(band.after, 1),
      `${band.name}'s caption is not set in 8 px with a pixel clear either side: ${JSON.stringify(band)}`);
  }
  await context.close();
});

// Each line of a caption's, a header's, a button's or a frame's legend's
// text that reaches past the inner edges of its control across (a legend:
// past its frame's line) or, up and down, past where the control clips it,
// inside its border, as the browser lays it out; both switches, the one
// each mode shows.
test('every caption fits its control, in English and in German', async () => {
  const texts = controls.filter((c) => ['caption', 'header', 'button', 'frame'].includes(c.kind)).map((c) => c.name);
  const overflowing = (page) => page.evaluate((names) => names.flatMap((n) => {
    const control = document.getElementById(n);
    if (control.hidden) return [];
    const e = control.tagName === 'FIELDSET' ? control.querySelector(':scope > legend') : control;
    const s = getComputedStyle(control);
    const r = control.getBoundingClientRect();
    const inner = {
      left: r.left + parseFloat(s.borderLeftWidth) + parseFloat(s.paddingLeft),
      right: r.right - parseFloat(s.borderRightWidth) - parseFloat(s.paddingRight) - (e === control ? 0 : 1),
      top: r.top + parseFloat(s.borderTopWidth),
      bottom: r.bottom - parseFloat(s.borderBottomWidth),
    };
    const range = document.createRange();
    range.selectNodeContents(e);
    return [...range.getClientRects()].filter((l) => l.left < inner.left - 0.5 || l.right > inner.right + 0.5 ||
      l.top < inner.top - 0.5 || l.bottom > inner.bottom + 0.5)
      .map((l) => `${n} "${e.textContent}": ${[l.left, l.top, l.right, l.bottom].map((v) => v.toFixed(1)).join(' ')} ` +
        `in ${[inner.left, inner.top, inner.right, inner.bottom].map((v) => v.toFixed(1)).join(' ')}`);
  }), texts);
  for (const locale of Object.values(locales)) {
    const context = await browser.newContext({ locale, viewport: { width: 600, height: 600 } });
    await context.setOffline(true);
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForSelector(ready);
    const wrong = await overflowing(page);
    await page.click('#lbl2');
    wrong.push(...await overflowing(page));
    assert.deepEqual(wrong, [], locale);
    await context.close();
  }
});
