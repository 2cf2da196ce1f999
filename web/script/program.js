// The program: the WebAssembly module (kodelcalc.wasm, the same C++ as the
// desktop programs), its instance, and the texts and bytes that pass
// between it and the page through the buffer it owns (kodelcalc_buffer).
// An instance that fails during an event (a trap, which leaves its memory
// as it was at that moment) is not used again: the page hears of it and
// makes a new one.

import { compiling } from './head.js';
import { PageWasi } from './wasi.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();
let wasi = null;

let program = null; // the module's exports
let module = null;
let failed = () => {};

// The module, compiled, instantiated with `pageImports` and WASI, and
// initialized; from then on send() runs its events. After an event that
// failed, send() runs nothing more and `onFailure` runs (at once: an
// instance made again here takes the events from then on).
export async function instantiate(pageImports, onFailure) {
  if (!module) {
    try {
      module = await compiling;
    } catch {
      // A host that serves the module with another type than application/wasm.
      module = await WebAssembly.compile(await (await fetch('kodelcalc.wasm')).arrayBuffer());
    }
  }
  failed = onFailure;
  wasi = new PageWasi();
  const instance = await WebAssembly.instantiate(module, { kodelcalc: pageImports, ...wasi.imports() });
  program = instance.exports;
  wasi.memory = program.memory;
  program._initialize();
}

// The UTF-8 text of `length` bytes at `pointer` in the module's memory.
export function textAt(pointer, length) {
  return decoder.decode(new Uint8Array(program.memory.buffer, pointer, length));
}

// `count` 32-bit numbers at `pointer` in the module's memory, to be set.
export function numbersAt(pointer, count) {
  return new Int32Array(program.memory.buffer, pointer, count);
}

// Puts `bytes` into the module's buffer; gives their length.
export function giveBytes(bytes) {
  const pointer = program.kodelcalc_buffer(bytes.length);
  new Uint8Array(program.memory.buffer, pointer, bytes.length).set(bytes);
  return bytes.length;
}

// Puts `text` into the module's buffer as UTF-8; gives its length in bytes.
export function giveText(text) {
  return giveBytes(encoder.encode(text));
}

// The text of the first `length` bytes of the module's buffer.
export function takeText(length) {
  const pointer = program.kodelcalc_buffer(length);
  return textAt(pointer, length);
}

// Runs one event in the module, then hands over the files it saved; gives
// what the event returns (nothing before the module is there, or when the
// event failed).
export function send(name, ...args) {
  if (!program) return undefined;
  let result;
  try {
    result = program[name](...args);
  } catch (error) {
    program = null;
    console.error(error);
    failed(error);
    return undefined;
  }
  handOverDownloads();
  return result;
}

// Each file the program completed in its folder since, as the browser's
// download of that name.
export function handOverDownloads() {
  if (!wasi) return;
  for (const { name, bytes } of wasi.takeCompleted()) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
}
