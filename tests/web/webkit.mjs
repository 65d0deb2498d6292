// WebKitGTK's MiniBrowser driven through WebKitWebDriver, Debian's
// webkit2gtk-driver: a classic W3C WebDriver server, spoken to with
// Node's own fetch. One driver, one port and one session each; the
// caller gives the X display (DISPLAY). The session looks to support.mjs
// like a Playwright page: evaluate, mouse.click, keyboard.type, press,
// down and up, with real keys and pointer through WebDriver's actions.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

export const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const driverProgram = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

// WebDriver's key values for the keys the tests press.
const keys = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Shift: '\uE008', Backspace: '\uE003' };
const key = (name) => keys[name] ?? name;

const freePort = () => new Promise((resolve, reject) => {
  const server = createServer();
  server.once('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// Waits, by the clock, until `probe` gives something other than
// undefined, trying again every 50 ms.
async function until(seconds, probe) {
  for (const end = Date.now() + seconds * 1000; ;) {
    const got = await probe().catch(() => undefined);
    if (got !== undefined) return got;
    if (Date.now() > end) throw new Error(`not within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// `env`: the browser's environment beside this one's (LANGUAGE: the
// languages the browser asks pages for).
export async function launchWebKit(env = {}) {
  const port = await freePort();
  const driver = spawn(driverProgram, [`--port=${port}`], {
    stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...env },
  });
  let driverLog = '';
  driver.stderr.on('data', (d) => { driverLog += d; });
  const base = `http://127.0.0.1:${port}`;
  // A driver that never answers (a browser that cannot start) fails the
  // call after a minute, however busy the machine.
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(60000),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  };
  const { sessionId } = await (async () => {
    await until(30, () => fetch(base + '/status').then((r) => (r.ok ? true : undefined)));
    return call('POST', '/session', {
      capabilities: { alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      } },
    });
  })().catch((e) => {
    driver.kill();
    throw new Error(`WebKitWebDriver gave no session: ${e.message}\n${driverLog}`);
  });
  const session = (method, path = '', body) => call(method, `/session/${sessionId}${path}`, body);
  const actions = (list) => session('POST', '/actions', { actions: list });
  const keyActions = (steps) => actions([{ type: 'key', id: 'keyboard', actions: steps }]);

  const page = {
    goto: (url) => session('POST', '/url', { url }),
    title: () => session('GET', '/title'),
    // A function of the page with one argument, as Playwright runs it; a
    // promise it returns is awaited.
    evaluate: (fn, arg) => session('POST', '/execute/sync', {
      script: `return (${fn}).apply(null, arguments)`, args: arg === undefined ? [] : [arg],
    }),
    // Waits until a CSS selector matches, by the clock.
    waitForSelector: (selector, seconds = 30) => until(seconds, async () => (
      (await page.evaluate((s) => document.querySelector(s) !== null, selector)) ? true : undefined)),
    setViewport: async ({ width, height }) => {
      // The window's outer size is set; the viewport is what it leaves.
      for (let i = 0; i < 3; ++i) {
        const inner = await page.evaluate(() => [innerWidth, innerHeight]);
        if (inner[0] === width && inner[1] === height) return;
        const rect = await session('GET', '/window/rect');
        await session('POST', '/window/rect', {
          width: rect.width + width - inner[0], height: rect.height + height - inner[1],
        });
      }
    },
    screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
    mouse: {
      click: (x, y) => actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
      ] }]),
    },
    keyboard: {
      type: (text) => keyActions([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
      press: (name) => keyActions([{ type: 'keyDown', value: key(name) }, { type: 'keyUp', value: key(name) }]),
      down: (name) => keyActions([{ type: 'keyDown', value: key(name) }]),
      up: (name) => keyActions([{ type: 'keyUp', value: key(name) }]),
    },
    close: async () => {
      try {
        await session('DELETE');
      } finally {
        driver.kill();
        await new Promise((resolve) => (driver.exitCode !== null ? resolve() : driver.once('exit', resolve)));
      }
    },
  };
  return page;
}
