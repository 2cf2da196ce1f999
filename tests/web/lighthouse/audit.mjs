#!/usr/bin/env node
// Lighthouse's scores of the web version: the page's load on a phone and on
// a desktop (performance, accessibility, best practices, SEO), and a
// snapshot with each window open (accessibility, best practices), in
// Debian's Chromium, on the site served by web/serve.mjs on 127.0.0.1.
//   node tests/web/lighthouse/audit.mjs SITE [--json FILE]
// Chromium is found on PATH (chromium) or named by KODELCALC_CHROMIUM.
// Prints a table of the scores and the audits below full marks
// (KODELCALC_AUDIT_DETAILS=1: also the elements behind them); exits 1 where
// a score is below what the web version keeps: best practices 100
// everywhere, accessibility 100 on the phone and in the desktop's page
// load, the phone's page load at least 95 in performance. (The desktop
// layout's snapshots keep the 2008 program's fields and links, 19 and 17
// pixels high, some closer than the 24 pixels that Lighthouse's
// target-size asks for.)
import { spawn, execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from 'chrome-launcher';
import lighthouse, { snapshot } from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const jsonFile = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
if (args.length !== 1) {
  console.error('usage: audit.mjs SITE [--json FILE]');
  process.exit(2);
}

// The windows, by the main window's button that opens each; the main
// window alone first.
const OPENERS = [
  ['Kocalc', null], ['koac', 'kocalcac'], ['koti', 'kocalcti'], ['komi', 'kocalcmi'],
  ['kosg', 'kocalcsg'], ['kocl', 'kocalccl'], ['koex', 'kocalcex'], ['kora', 'kocalcra'],
  ['kosu', 'kocalcsu'], ['kointro', 'intro'],
];
const LEAST = { performance: 95, accessibility: 100, 'best-practices': 100 };
// The screens of Lighthouse's own emulation (a Moto G Power, a desktop).
const PHONE = { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1350, height: 940, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

function chromium() {
  if (process.env.KODELCALC_CHROMIUM) return process.env.KODELCALC_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

// web/serve.mjs on a free port: its address.
function serve(site) {
  const server = spawn('node', [join(root, 'web', 'serve.mjs'), '--port', '0', site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((started) => {
    server.stdout.once('data', (line) => started({ server, address: line.toString().trim() }));
  });
}

function scores(result) {
  return Object.fromEntries(Object.entries(result.lhr.categories)
    .map(([id, category]) => [id, Math.round(category.score * 100)]));
}

// The audits of `result` that failed, for the table's notes.
function failures(result) {
  return Object.values(result.lhr.audits)
    .filter((audit) => audit.score !== null && audit.score < 1
      && audit.scoreDisplayMode !== 'informative' && audit.scoreDisplayMode !== 'manual'
      && audit.scoreDisplayMode !== 'notApplicable')
    .map((audit) => audit.id);
}

const { server, address } = await serve(resolve(args[0]));
const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chrome = await launch({ chromePath: chromium(), chromeFlags: flags });
const rows = [];
let short = false;
try {
  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
  const page = await browser.newPage();
  for (const [form, config, screen] of [['phone', undefined, PHONE], ['desktop', desktopConfig, DESKTOP]]) {
    const loaded = await lighthouse(address, { port: chrome.port, logLevel: 'error' }, config, page);
    rows.push({ what: `page load, ${form}`, ...scores(loaded), failed: failures(loaded) });
    // The snapshots on the screen that Lighthouse emulates for its page
    // load, set before the page loads, as a phone or a desktop shows it.
    await page.setViewport(screen);
    for (const [name, opener] of OPENERS) {
      await page.goto(`${address}?audit=${Date.now()}`, { waitUntil: 'load' });
      await page.waitForSelector('[data-form="Kocalc"]:not(.unshown)');
      if (opener) {
        await page.evaluate((button) => document.querySelector(`[data-name="${button}"]`).click(),
          opener);
        await page.waitForSelector(`[data-form="${name}"]:not(.unshown)`);
      }
      const taken = await snapshot(page, {
        config: config ?? { extends: 'lighthouse:default' },
        flags: {
          logLevel: 'error', onlyCategories: ['accessibility', 'best-practices'],
          screenEmulation: { disabled: true },
        },
      });
      rows.push({ what: `${name} open, ${form}`, ...scores(taken), failed: failures(taken) });
      if (process.env.KODELCALC_AUDIT_DETAILS) {
        for (const id of failures(taken)) {
          const items = taken.lhr.audits[id].details?.items ?? [];
          console.error(`${name}, ${form}, ${id}:`, items.map((item) => item.node?.selector).join(', '));
        }
      }
    }
  }
  await browser.disconnect();
} finally {
  await chrome.kill();
  server.kill();
}

const columns = ['performance', 'accessibility', 'best-practices', 'seo'];
console.log(`| | ${columns.join(' | ')} | below 1 |`);
console.log(`|---|${columns.map(() => '---:').join('|')}|---|`);
for (const row of rows) {
  console.log(`| ${row.what} | ${columns.map((c) => row[c] ?? '').join(' | ')} | ${row.failed.join(', ')} |`);
  for (const [category, least] of Object.entries(LEAST)) {
    if (category === 'performance' && row.what !== 'page load, phone') continue;
    if (category === 'accessibility' && / open, desktop$/.test(row.what)) continue;
    if (row[category] !== undefined && row[category] < least) short = true;
  }
}
if (jsonFile) writeFileSync(jsonFile, JSON.stringify(rows, null, 2));
process.exit(short ? 1 : 0);
