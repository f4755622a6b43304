// The browser build's test: Debian's Chromium (headless, WebGL through SwiftShader) driven by
// puppeteer-core against web/serve.py on 127.0.0.1. It plays the first minutes of the workshop
// with touch events, reloads, and checks the game came back where it was left; a second tab must
// be refused; screenshots go to build/web-test/ and must show the workshop, not a blank page.
// Any page error, failed request, console error or WebGL error fails it. Every step has its own
// deadline, and the browser and the server are always stopped.
//
//   node web/test/run.mjs            (make web-test builds first, then runs this)
// Settings: BR_CHROMIUM (default: chromium on PATH), BR_WEB_DIR (default: build/web).
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const webDir = process.env.BR_WEB_DIR || path.join(root, "build", "web");
const outDir = path.join(root, "build", "web-test");
const width = 540, height = 960;

const problems = [];
let passed = 0, failed = 0;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.BR_CHROMIUM) return process.env.BR_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/web/install-deps installs Debian's; BR_CHROMIUM names another)");
}

// Runs fn within ms, or fails the step.
async function step(name, ms, fn) {
  const started = Date.now();
  let timer;
  try {
    const result = await Promise.race([
      fn(),
      new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms`)), ms); }),
    ]);
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
    passed++;
    return result;
  } catch (e) {
    console.log(`FAIL ${name}: ${e.message}`);
    failed++;
    throw e;
  } finally {
    clearTimeout(timer);
  }
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "web", "serve.py"), "--port", "0", "--dir", webDir], {
      stdio: ["ignore", "pipe", "pipe"],
      env: { ...process.env, BR_SERVE_QUIET: "1" },
    });
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.stderr.on("data", (d) => process.stderr.write(`[server] ${d}`));
    server.on("exit", (code) => reject(new Error(`server exited (${code}) before listening: ${out}`)));
  });
}

// Pages report what went wrong through these; the test fails on any of them.
function watch(page, label) {
  page.on("pageerror", (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`${label}: request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => { if (r.status() >= 400) problems.push(`${label}: HTTP ${r.status()} for ${r.url()}`); });
  page.on("console", (m) => {
    const text = m.text();
    // The rasteriser's own performance notes are not errors of the game.
    const driverNote = /GL Driver Message \(OpenGL, Performance/.test(text);
    const glError = /GL_INVALID|GL_OUT_OF_MEMORY|WebGL: [A-Z_]+|CONTEXT_LOST|GL ERROR/.test(text);
    if (!driverNote && (glError || m.type() === "error"))
      problems.push(`${label}: console ${m.type()}: ${text}`);
  });
}

async function status(page) {
  return page.evaluate(() => window.blueprintRacer);
}

// Touch through the DevTools protocol, at page coordinates.
async function touch(cdp, type, x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
}
async function tap(cdp, x, y) {
  await touch(cdp, "touchStart", x, y);
  await sleep(120);
  await touch(cdp, "touchEnd", x, y);
  await sleep(500);
}
async function drag(cdp, x0, y0, x1, y1) {
  await touch(cdp, "touchStart", x0, y0);
  await sleep(150);
  for (let i = 1; i <= 12; i++) {
    await touch(cdp, "touchMove", x0 + ((x1 - x0) * i) / 12, y0 + ((y1 - y0) * i) / 12);
    await sleep(50);
  }
  await sleep(150);
  await touch(cdp, "touchEnd", x1, y1);
  await sleep(600);
}

async function waitFor(page, predicate, ms, what) {
  const until = Date.now() + ms;
  for (;;) {
    const s = await status(page);
    if (predicate(s)) return s;
    if (Date.now() > until) throw new Error(`${what}; status: ${JSON.stringify(s)}`);
    await sleep(200);
  }
}

// The screenshot, decoded by the page itself: enough colours and light to be the workshop.
async function screenshot(page, name) {
  const file = path.join(outDir, name);
  const png = await page.screenshot({ path: file });
  const stats = await page.evaluate(async (b64) => {
    const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let sum = 0, n = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      sum += d[i] + d[i + 1] + d[i + 2];
      n++;
    }
    return { width: img.width, height: img.height, colours: colours.size, mean: sum / (3 * n) };
  }, Buffer.from(png).toString("base64"));
  if (stats.colours < 64 || stats.mean < 20 || stats.mean > 245)
    throw new Error(`${name} looks blank: ${JSON.stringify(stats)}`);
  return stats;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  for (const f of fs.readdirSync(outDir)) if (f.endsWith(".png")) fs.rmSync(path.join(outDir, f));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "br-web-test-"));
  let server = null, browser = null;
  const stop = () => {
    if (server && server.exitCode === null) server.kill("SIGKILL");
    if (browser) try { browser.process()?.kill("SIGKILL"); } catch {}
  };
  process.on("exit", stop);
  try {
    const s = await step("server listens on 127.0.0.1", 15000, startServer);
    server = s.server;
    const args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu",
      "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--window-size=${width},${height}`];
    // Chromium refuses to start as root with its sandbox on; users are not root.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await step("chromium starts", 30000, () =>
      puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args }));

    const page = await browser.newPage();
    watch(page, "page");
    await page.setViewport({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    const cdp = await page.createCDPSession();
    const url = `${s.url}?state=1`;

    const navigated = Date.now();
    await step("page loads and draws its first frame", 60000, async () => {
      await page.goto(url, { waitUntil: "load" });
      await waitFor(page, (st) => st.state !== null, 55000, "no frame");
    });
    const firstFrame = (await status(page)).firstFrameMs;
    console.log(`     first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - navigated} ms to here)`);
    await sleep(1500);
    await step("screenshot of the consent dialog", 15000, () => screenshot(page, "1-consent.png"));

    // Consent dialog: Accept; then the tutorial's first chapter, all by touch.
    await step("consent answered by a tap", 15000, () => tap(cdp, 370, 600));
    await step("Buy tapped: the tutorial moves on", 15000, async () => {
      await tap(cdp, 95, 885);
      await waitFor(page, (st) => st.state.tutorialStep >= 1, 8000, "the tap on Buy did not buy");
    });
    await step("blueprint dragged onto the car: the engine reaches tier 1", 15000, async () => {
      await drag(cdp, 108, 515, 270, 340);
      await waitFor(page, (st) => st.state.tiers.engine === 1 && st.state.tutorialStep >= 2, 8000, "no tier 1 engine");
    });
    await step("screenshot of the workshop", 15000, () => screenshot(page, "2-workshop.png"));
    await step("the road tapped until the tutorial asks for income", 30000, async () => {
      for (let i = 0; i < 12 && (await status(page)).state.tutorialStep < 3; i++) await tap(cdp, 270, 250);
      await waitFor(page, (st) => st.state.tutorialStep >= 3, 5000, "tapping did not move the tutorial");
    });
    await step("income upgraded, two parts bought", 20000, async () => {
      await tap(cdp, 445, 885);
      await waitFor(page, (st) => st.state.tutorialStep >= 4, 5000, "income not upgraded");
      await tap(cdp, 95, 885);
      await tap(cdp, 95, 885);
      await waitFor(page, (st) => st.state.tutorialStep >= 6, 5000, "parts not bought");
    });
    await step("two blueprints merged and mounted: wheels at tier 2", 20000, async () => {
      await drag(cdp, 108, 515, 216, 515);
      await drag(cdp, 216, 515, 270, 340);
      await waitFor(page, (st) => st.state.tiers.wheels === 2 && st.state.saves > 0, 8000, "no tier 2 wheels");
    });
    const before = await step("the game is saved to IndexedDB", 20000, async () => {
      const savesNow = (await status(page)).saves;
      return (await waitFor(page, (st) => st.saves > savesNow && !st.persisting, 15000, "no copy to IndexedDB")).state;
    });
    await step("screenshot after the first chapter", 15000, () => screenshot(page, "3-merged.png"));

    await step("a hidden page pauses the game, which saves; shown again it goes on", 30000, async () => {
      const copies = (await status(page)).saves;
      const frameBefore = (await status(page)).state;
      const other = await browser.newPage();
      await other.bringToFront();
      await waitFor(page, (st) => st.saves > copies && !st.persisting, 15000, "hiding the page saved nothing");
      if ((await page.evaluate(() => document.visibilityState)) !== "hidden") throw new Error("the page was not hidden");
      await page.bringToFront();
      await other.close();
      await waitFor(page, (st) => JSON.stringify(st.state) !== JSON.stringify(frameBefore), 10000, "no frames after showing it");
    });

    await step("a second tab is refused", 30000, async () => {
      const second = await browser.newPage();
      watch(second, "second tab");
      await second.goto(s.url, { waitUntil: "load" });
      await waitFor(second, (st) => st.phase === "other-tab", 10000, "the second tab started the game");
      await screenshot(second, "4-second-tab.png").catch(() => {});  // a plain message: not a game picture
      await second.close();
    });

    await step("reload: the game comes back where it was", 60000, async () => {
      await page.reload({ waitUntil: "load" });
      const after = (await waitFor(page, (st) => st.state !== null, 55000, "no frame after the reload")).state;
      if (after.tutorialStep !== before.tutorialStep || JSON.stringify(after.tiers) !== JSON.stringify(before.tiers))
        throw new Error(`before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    });
    await sleep(1500);
    await step("screenshot after the reload", 15000, () => screenshot(page, "5-reloaded.png"));

    let again = null;
    await step("browser restart: the game comes back where it was", 90000, async () => {
      await browser.close();
      browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
      again = await browser.newPage();
      watch(again, "after restart");
      await again.setViewport({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await again.goto(url, { waitUntil: "load" });
      const after = (await waitFor(again, (st) => st.state !== null, 55000, "no frame after the restart")).state;
      if (after.tutorialStep !== before.tutorialStep || JSON.stringify(after.tiers) !== JSON.stringify(before.tiers))
        throw new Error(`before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
      await sleep(1000);
      await screenshot(again, "6-restarted.png");
    });
    await step("the mouse buys a part", 45000, async () => {
      // A page without touch: the same game by mouse.
      await again.setViewport({ width, height, hasTouch: false, isMobile: false, deviceScaleFactor: 1 });
      await sleep(1000);
      const money = (await waitFor(again, (st) => st.state && st.state.money >= 50, 30000, "not enough money for a part")).state.money;
      await again.mouse.click(95, 885, { delay: 80 });
      await waitFor(again, (st) => st.state.money <= money - 30, 5000, `the click did not buy (money was ${money})`);
      await screenshot(again, "7-mouse.png");
    });
    await step("a race: a held touch drives the car, then the held mouse button", 90000, async () => {
      await again.setViewport({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await again.goto(`${url}&scene=Race`, { waitUntil: "load" });
      await waitFor(again, (st) => st.state && st.state.scene === "Race" && st.state.speed !== undefined, 55000,
                    "the race did not start");
      await sleep(4500);  // the start lights
      const cdp = await again.target().createCDPSession();
      await touch(cdp, "touchStart", width / 2, height / 2);
      const driven = await waitFor(again, (st) => st.state.speed > 5, 15000, "a held touch did not drive the car");
      await screenshot(again, "8-race-touch.png");
      await touch(cdp, "touchEnd", width / 2, height / 2);
      await again.setViewport({ width, height, hasTouch: false, isMobile: false, deviceScaleFactor: 1 });
      await sleep(3000);  // coasting without a finger
      const coasting = (await status(again)).state.speed;
      await again.mouse.move(width / 2, height / 2);
      await again.mouse.down();
      await waitFor(again, (st) => st.state.speed > coasting + 2, 15000,
                    `the held mouse button did not speed the car up (was ${coasting}, touched ${driven.state.speed})`);
      await screenshot(again, "8-race-mouse.png");
      await again.mouse.up();
    });
    await step("a wide window letterboxes the canvas, a tall one fills it", 20000, async () => {
      const box = () => again.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        const c = document.getElementById("canvas");
        return { x: r.x, w: r.width, h: r.height, px: c.width, py: c.height };
      });
      await again.setViewport({ width: 1280, height: 720, hasTouch: false, isMobile: false, deviceScaleFactor: 1 });
      await sleep(1500);
      const wide = await box();
      if (Math.abs(wide.w - 405) > 2 || Math.abs(wide.h - 720) > 2 || Math.abs(wide.x - (1280 - wide.w) / 2) > 2)
        throw new Error(`wide window: ${JSON.stringify(wide)}`);
      await screenshot(again, "9-wide.png");
      await again.setViewport({ width: 400, height: 860, hasTouch: false, isMobile: false, deviceScaleFactor: 2 });
      await sleep(1500);
      const tall = await box();
      if (Math.abs(tall.w - 400) > 2 || Math.abs(tall.h - 860) > 2 || tall.px !== 800 || tall.py !== 1720)
        throw new Error(`tall window at twice the pixels: ${JSON.stringify(tall)}`);
    });

    await step("without WebGL 2 the page says so", 60000, async () => {
      await browser.close();
      const plain = fs.mkdtempSync(path.join(os.tmpdir(), "br-web-test-"));
      try {
        browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: plain,
                                           args: [...args, "--disable-webgl"] });
        const bare = await browser.newPage();
        watch(bare, "without WebGL");
        await bare.goto(s.url, { waitUntil: "load" });
        await waitFor(bare, (st) => st.phase === "no-webgl2", 10000, "no message without WebGL 2");
        await bare.screenshot({ path: path.join(outDir, "8-no-webgl2.png") });
      } finally {
        await browser.close().catch(() => {});
        fs.rmSync(plain, { recursive: true, force: true });
      }
    });

    await step("no page, request, console or WebGL error", 1000, async () => {
      if (problems.length) throw new Error(problems.join("\n     "));
    });
  } catch (e) {
    if (problems.length) console.log(`     also: ${problems.join("\n     ")}`);
  } finally {
    if (browser) {
      await Promise.race([browser.close().catch(() => {}), sleep(10000)]);
    }
    stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`web-test: ${passed} passed, ${failed} failed`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main();
