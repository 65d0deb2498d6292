// Takes docs/screenshot-web.png: the page in headless Chromium at one
// device pixel to a pixel, with the plan of the README's example shown;
// with --lang=de the page in German, docs/screenshot-web.de.png.
// Usage: node tests/web/screenshot.mjs [--lang=en|de] [out.png]
import path from 'node:path';
import { chromium } from 'playwright-core';

import { chromiumArgs, example, focusComesTo, locales, pageUrl, root, table, typeAndCalculate, ready } from './support.mjs';

const args = process.argv.slice(2);
const language = (args.find((a) => a.startsWith('--lang=')) || '--lang=en').slice('--lang='.length);
if (!locales[language]) throw new Error(`no language ${language}: ${Object.keys(locales).join(', ')}`);
const out = args.find((a) => !a.startsWith('--')) ||
  path.join(root, language === 'en' ? 'docs/screenshot-web.png' : `docs/screenshot-web.${language}.png`);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
const page = await browser.newPage({
  deviceScaleFactor: 1, locale: locales[language], viewport: { width: table.window.width, height: table.window.height } });
await page.goto(pageUrl);
await page.waitForSelector(ready);
await typeAndCalculate(page, example('ratio_shown_2_4'));
// The focus back in Point C, as it comes a moment after the press.
await focusComesTo(page, 'txtPC');
await page.mouse.move(0, 0);
await page.locator('#frmVantrel').screenshot({ path: out });
await browser.close();
console.log(out);
