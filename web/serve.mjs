#!/usr/bin/env node
// Serves the web version's folder on this machine only, as a static host
// should: every file of the folder by its path, "index.html" for a folder,
// with its type, compressed (Brotli or gzip, as the browser accepts), with
// no caching beyond a check for a newer file, and with the headers a host
// should send: the page's own Content-Security-Policy (from its meta tag)
// with `frame-ancestors 'none'`, which only a header can carry, and
// `X-Content-Type-Options: nosniff`, `Referrer-Policy: no-referrer` and
// `Cross-Origin-Opener-Policy: same-origin`.
//   node web/serve.mjs [--port N] [--max-age SECONDS] [--isolated] FOLDER
// Listens on 127.0.0.1 (port 8022 by default; 0 takes a free one), prints
// the page's address on the first line, and serves until stopped. With
// --max-age, browsers may keep each file that long without asking, as some
// hosts let them (the tests' case of a host that caches). With --isolated,
// also `Cross-Origin-Embedder-Policy: require-corp`, which with the opener
// policy isolates the page and gives its clocks and paint times their full
// precision (the benchmark's case).
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// Types worth compressing: everything but the PNGs, which are.
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.json', '.svg',
  '.txt']);

const args = process.argv.slice(2);
// The number after `option`, taken out of the arguments, or `otherwise`.
function numberAfter(option, otherwise) {
  const at = args.indexOf(option);
  if (at < 0) return otherwise;
  const value = Number(args[at + 1]);
  args.splice(at, 2);
  return value;
}
const port = numberAfter('--port', 8022);
const maxAge = numberAfter('--max-age', null);
const isolated = args.includes('--isolated');
if (isolated) args.splice(args.indexOf('--isolated'), 1);
if (args.length !== 1 || !Number.isInteger(port) || (maxAge !== null && !Number.isInteger(maxAge))) {
  console.error('usage: serve.mjs [--port N] [--max-age SECONDS] [--isolated] FOLDER');
  process.exit(2);
}
const root = resolve(args[0]);

// The page's policy as its meta tag sets it (the web version's allows its
// inline script and style sheet by their hashes, which each build
// changes), with what only a header can say: that no other page may show
// it in a frame. A page without a policy of its own gets that alone.
//   "default-src 'self'" -> "default-src 'self'; frame-ancestors 'none'"
function headerPolicy(page) {
  const meta = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i.exec(page);
  return meta ? `${meta[1].replace(/;\s*$/, '')}; frame-ancestors 'none'` : "frame-ancestors 'none'";
}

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
    return info.isFile() ? { file, info } : null;
  } catch {
    return null;
  }
}

// Each file's bytes and its compressed forms, made once for each version of
// it (its size and time).
const made = new Map();
async function contentOf({ file, info }) {
  const version = `${info.size}:${info.mtimeMs}`;
  const known = made.get(file);
  if (known && known.version === version) return known;
  const bytes = await readFile(file);
  const content = { version, bytes, br: null, gzip: null };
  if (COMPRESSED.has(extname(file))) {
    content.br = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    content.gzip = gzipSync(bytes, { level: 9 });
  }
  made.set(file, content);
  return content;
}

// The compression of `content` that the request accepts, by preference.
function encodingFor(request, content) {
  const accepted = String(request.headers['accept-encoding'] ?? '').toLowerCase()
    .split(',').map((part) => part.trim().split(';'))
    .filter(([, quality]) => !quality || !/^q=0(\.0*)?$/.test(quality.trim()))
    .map(([name]) => name);
  if (content.br && accepted.includes('br')) return 'br';
  if (content.gzip && accepted.includes('gzip')) return 'gzip';
  return null;
}

let policy = null;
async function pagePolicy() {
  const page = await fileOf('/');
  const version = page ? `${page.info.size}:${page.info.mtimeMs}` : '';
  if (!policy || policy.version !== version) {
    const text = page ? (await readFile(page.file)).toString('utf8') : '';
    policy = { version, header: headerPolicy(text) };
  }
  return policy.header;
}

const server = createServer(async (request, response) => {
  const headers = {
    'Content-Security-Policy': await pagePolicy(),
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cache-Control': maxAge === null ? 'no-cache' : `max-age=${maxAge}`,
  };
  if (isolated) headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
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
  const content = await contentOf(found);
  const encoding = encodingFor(request, content);
  const body = encoding ? content[encoding] : content.bytes;
  const modified = new Date(Math.floor(found.info.mtimeMs / 1000) * 1000);
  const tag = `"${content.version.replace(/[^0-9a-z]/gi, '-')}${encoding ? `-${encoding}` : ''}"`;
  Object.assign(headers, {
    'Content-Type': TYPES[extname(found.file)] ?? 'application/octet-stream',
    'Last-Modified': modified.toUTCString(),
    ETag: tag,
  });
  if (content.br) headers.Vary = 'Accept-Encoding';
  if (encoding) headers['Content-Encoding'] = encoding;
  const since = request.headers['if-modified-since'];
  if (request.headers['if-none-match'] === tag
      || (!request.headers['if-none-match'] && since && Date.parse(since) >= modified.getTime())) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
