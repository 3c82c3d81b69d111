// Takes the emulator's picture of a movie in headless Chromium through its debugging protocol,
// once the movie has drawn: Chromium's own --screenshot, under a virtual time budget, often
// shoots before the emulator has drawn anything but the background. Usage:
//   node --experimental-websocket shoot.mjs URL WIDTH HEIGHT OUT.png [FRAME]
// The page (page.html) sets document.title to "playing" once the movie plays. The picture is
// taken when two shots half a second apart agree, after FRAME frames' time at the movie's rate
// when FRAME is given (a movie that stops on its last frame then shows it). Exits 1 when the
// movie never plays within a minute.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [url, width, height, out, frame] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), "shoot-"));
const flags = ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--force-device-scale-factor=1", "--hide-scrollbars", `--user-data-dir=${profile}`,
  "--remote-debugging-port=0", `--window-size=${width},${height}`, "about:blank"];
if (process.getuid() === 0) flags.push("--no-sandbox");
const browser = spawn("chromium", flags, { stdio: ["ignore", "ignore", "pipe"] });
const finish = (status) => {
  browser.on("exit", () => {
    // Its helpers may still be writing there for a moment: what they leave stays in TMPDIR.
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch {}
    process.exit(status);
  });
  browser.kill();
};
setTimeout(() => { console.error("shoot.mjs: no picture within two minutes"); finish(1); }, 120000);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const address = await new Promise((found) => {
  let text = "";
  browser.stderr.on("data", (chunk) => {
    text += chunk;
    const match = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (match) found(match[1]);
  });
});
const socket = new WebSocket(address);
await new Promise((open) => socket.addEventListener("open", open));
let nextId = 0;
const waiting = new Map();
socket.addEventListener("message", (event) => {
  const reply = JSON.parse(event.data);
  if (waiting.has(reply.id)) {
    waiting.get(reply.id)(reply.result ?? {});
    waiting.delete(reply.id);
  }
});
const send = (method, params = {}, sessionId = undefined) => new Promise((answer) => {
  const id = ++nextId;
  waiting.set(id, answer);
  socket.send(JSON.stringify({ id, method, params, sessionId }));
});

const { targetId } = await send("Target.createTarget", { url: "about:blank" });
const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
await page("Emulation.setDeviceMetricsOverride",
  { width: Number(width), height: Number(height), deviceScaleFactor: 1, mobile: false });
await page("Page.navigate", { url });
const evaluate = async (expression) =>
  (await page("Runtime.evaluate", { expression, returnByValue: true })).result?.value;

let started = Date.now();
while ((await evaluate("document.title")) !== "playing") {
  if (Date.now() - started > 60000) {
    console.error("shoot.mjs: the movie never played");
    finish(1);
  }
  await sleep(100);
}
if (frame) {
  const rate = await evaluate("window.movieRate");
  await sleep((1000 * Number(frame)) / rate);
}
let last = "";
for (;;) {
  await sleep(500);
  const { data } = await page("Page.captureScreenshot", { format: "png" });
  if (data === last) break;
  last = data;
}
writeFileSync(out, Buffer.from(last, "base64"));
finish(0);
