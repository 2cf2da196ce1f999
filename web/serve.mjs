#!/usr/bin/env node
// Serves the web version's folder on this machine only, as a static host
// would: every file of the folder by its path, "index.html" for a folder,
// with its type, the page's Content-Security-Policy (the one its
// index.html names) and no caching beyond a check for a newer file.
//   node web/serve.mjs [--port N] [--isolated] FOLDER
// Listens on 127.0.0.1 (port 8022 by default; 0 takes a free one), prints
// the page's address on the first line, and serves until stopped.
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

const args = process.argv.slice(2);
let port = 8022;
const portAt = args.indexOf('--port');
if (portAt >= 0) {
  port = Number(args[portAt + 1]);
  args.splice(portAt, 2);
}
// Cross-origin isolation (COOP and COEP), which gives a page's clocks and
// paint times their full precision: for the benchmark.
const isolatedAt = args.indexOf('--isolated');
const isolated = isolatedAt >= 0;
if (isolated) args.splice(isolatedAt, 1);
if (args.length !== 1 || !Number.isInteger(port)) {
  console.error('usage: serve.mjs [--port N] [--isolated] FOLDER');
  process.exit(2);
}
const root = resolve(args[0]);

// The file that `url` names inside the folder, or null: nothing outside it.
async function fileOf(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  let file = resolve(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    let info = await stat(file);
    if (info.isDirectory()) {
      file = join(file, 'index.html');
      info = await stat(file);
    }
    return info.isFile() ? { file, size: info.size } : null;
  } catch {
    return null;
  }
}

// The page's own Content-Security-Policy, from the meta element of the
// folder's index.html as it is now (its inline script and style sheet are
// allowed by their hashes, which each build changes), or none.
async function policy() {
  try {
    const page = await readFile(join(root, 'index.html'), 'utf8');
    return page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1];
  } catch {
    return undefined;
  }
}

const server = createServer(async (request, response) => {
  const headers = {
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-cache',
  };
  if (isolated) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
  }
  const pagePolicy = await policy();
  if (pagePolicy) headers['Content-Security-Policy'] = pagePolicy;
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await fileOf(request.url);
  if (!found) {
    response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' })
      .end('Not found\n');
    return;
  }
  response.writeHead(200, {
    ...headers,
    'Content-Type': TYPES[extname(found.file)] ?? 'application/octet-stream',
    'Content-Length': found.size,
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(found.file).pipe(response);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
