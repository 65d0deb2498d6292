// Takes docs/screenshot-web.png: the page in headless Chromium at one
// device pixel to a pixel, with the plan of the README's example shown.
// Usage: node tests/web/screenshot.mjs [out.png]
import path from 'node:path';
import { chromium } from 'playwright-core';

import { chromiumArgs, example, pageUrl, root, table, typeAndCalculate, ready } from './support.mjs';

const out = process.argv[2] || path.join(root, 'docs/screenshot-web.png');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs });
const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: table.window.width, height: table.window.height } });
await page.goto(pageUrl);
await page.waitForSelector(ready);
await typeAndCalculate(page, example('ratio_shown_2_4'));
await page.mouse.move(0, 0);
await page.locator('#frmVantrel').screenshot({ path: out });
await browser.close();
console.log(out);
