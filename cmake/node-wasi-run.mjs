#!/usr/bin/env node
// Runs one wasm32-wasi program under Node.js's WASI, as ctest's emulator
// for the web build, and exits with the program's exit code. The program
// sees a file system of its own: "/" is a new empty folder, removed
// afterwards, with "/tmp" in it (TMPDIR), which is also its working folder.
//   node --experimental-wasi-unstable-preview1 cmake/node-wasi-run.mjs \
//     build/wasm/tests/core_tests.wasm --gtest_brief=1
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
if (!program) {
  console.error('usage: node-wasi-run.mjs PROGRAM.wasm [ARGUMENT...]');
  process.exit(2);
}

// Node's WASI says once that it is experimental; that is no news here.
process.removeAllListeners('warning');

const root = mkdtempSync(join(tmpdir(), 'kodelcalc-wasi-'));
mkdirSync(join(root, 'tmp'));
let status = 1;
try {
  const env = { TMPDIR: '/tmp' };
  for (const [name, value] of Object.entries(process.env)) {
    if (name.startsWith('GTEST_')) env[name] = value;
  }
  const wasi = new WASI({
    version: 'preview1',
    args: [program, ...args],
    env,
    preopens: { '/': root },
    returnOnExit: true,
  });
  const module = await WebAssembly.compile(readFileSync(program));
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
  });
  status = wasi.start(instance);
} finally {
  rmSync(root, { recursive: true, force: true });
}
process.exit(status);
