// The page's pictures as Chromium draws them: at 1x the very pixels the
// desktop windows show; above 1x the vector drawings, which at 2x come
// out as the desktop's 2x pixels but for the finer edges of shapes and
// letters.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

import { chromiumArgs, desktopPixels, drawPictureScript, drawnPictures, pageUrl, pixelDifference, ready } from './support.mjs';

let browser, context, page;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
  context = await browser.newContext({ viewport: { width: 600, height: 600 } });
  page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector(ready);
});
after(async () => { await browser?.close(); });

describe('the page\'s pictures in Chromium', () => {
  for (const [selector, name, width, height] of drawnPictures) {
    test(`the ${name} at 1x is the desktop's pixels`, async () => {
      const drawn = Buffer.from(await page.evaluate(drawPictureScript, [selector, 1, width, height]), 'base64');
      assert.deepEqual(pixelDifference(drawn, desktopPixels(name, 1)), { mean: 0, most: 0 });
    });
    test(`the ${name} as a vector picture at 2x looks like the desktop's 2x pixels`, async () => {
      const drawn = Buffer.from(await page.evaluate(drawPictureScript, ['.twice ' + selector, 2, width, height]), 'base64');
      const { mean } = pixelDifference(drawn, desktopPixels(name, 2));
      assert.ok(mean <= 3, `mean channel difference ${mean.toFixed(2)}`);
    });
  }
  test('the banner shows its German pictures when the page is in German', async () => {
    const shown = await page.evaluate(() => {
      const root = document.documentElement, banner = document.querySelector('.banner');
      const rules = [...document.styleSheets].flatMap((s) => [...s.cssRules]);
      const image = (selector) => rules.find((r) => r.selectorText === selector).style.backgroundImage;
      const shows = () => getComputedStyle(banner).backgroundImage;
      const seen = {};
      for (const lang of ['en', 'de'])
        for (const twice of [false, true]) {
          root.lang = lang;
          root.classList.toggle('twice', twice);
          seen[`${lang}${twice ? ' twice' : ''}`] =
            shows() === image(`${twice ? '.twice ' : ''}.banner${lang === 'de' ? ':lang(de)' : ''}`);
        }
      root.lang = 'en';
      root.classList.remove('twice');
      return seen;
    });
    assert.deepEqual(shown, { en: true, 'en twice': true, de: true, 'de twice': true });
  });
});
