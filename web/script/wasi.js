// The little of WASI (preview 1) that the program asks for, in the page:
// standard output and error go to the console, and the only folder is
// /downloads, in memory. A file that the program completes there (closed
// after writing, or renamed to its name) is handed over as a download by
// takeCompleted(), which empties the folder.

const ERRNO = {
  SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOSYS: 52, NOTDIR: 54,
  SPIPE: 70,
};
const FILETYPE = { CHARACTER_DEVICE: 2, DIRECTORY: 3, REGULAR_FILE: 4 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const FOLDER_FD = 3;
const ALL_RIGHTS = 0xffffffffffffffffn;

// What proc_exit throws: the program ended with `code`, and nothing after
// the call runs.
class ProgramExit extends Error {
  constructor(code) {
    super(`the program ended with ${code}`);
    this.code = code;
  }
}

// The WASI of one instance of the module: its folder, its open files and
// its output. `memory` is the module's, set once it is instantiated.
export class PageWasi {
  // An empty folder named `folderName`, preopened as descriptor 3.
  constructor(folderName = '/downloads') {
    this.folderName = folderName;
    this.memory = null;
    this.files = new Map(); // name -> Uint8Array
    this.open = new Map(); // fd -> { name, data, length, position, written }
    this.nextFd = FOLDER_FD + 1;
    this.completed = new Set();
    this.output = ['', '', ''];
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
  }

  // The files completed since the last call, oldest first, as
  // { name, bytes }; the folder is empty afterwards.
  takeCompleted() {
    const completed = [];
    for (const name of this.completed) {
      if (this.files.has(name)) completed.push({ name, bytes: this.files.get(name) });
    }
    this.completed.clear();
    this.files.clear();
    return completed;
  }

  // The module's import object "wasi_snapshot_preview1": each function
  // gives WASI's error number (ERRNO), reading and writing `memory`.
  imports() {
    // The module's memory, as it is now (it may have grown since).
    const view = () => new DataView(this.memory.buffer);
    const bytes = (pointer, length) => new Uint8Array(this.memory.buffer, pointer, length);
    // A path in the folder as the name of its file: '' for the folder.
    const pathOf = (pointer, length) => {
      const path = this.decoder.decode(bytes(pointer, length));
      return path === '.' ? '' : path.replace(/^\.\//, '');
    };
    // The open file `fd`, or undefined.
    const file = (fd) => this.open.get(fd);
    // A filestat of `type` and `size` at `pointer`, its times 0.
    const writeFilestat = (pointer, type, size) => {
      const v = view();
      for (let i = 0; i < 64; i += 8) v.setBigUint64(pointer + i, 0n, true);
      v.setUint8(pointer + 16, type);
      v.setBigUint64(pointer + 24, 1n, true);
      v.setBigUint64(pointer + 32, BigInt(size), true);
    };
    return {
      wasi_snapshot_preview1: {
        // The folder is the one preopened descriptor.
        fd_prestat_get: (fd, pointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          view().setUint32(pointer, 0, true); // a folder
          view().setUint32(pointer + 4, this.encoder.encode(this.folderName).length, true);
          return ERRNO.SUCCESS;
        },
        // Its name, cut to `length` bytes.
        fd_prestat_dir_name: (fd, pointer, length) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          bytes(pointer, length).set(this.encoder.encode(this.folderName).subarray(0, length));
          return ERRNO.SUCCESS;
        },
        // The standard streams are character devices; every right is given.
        fd_fdstat_get: (fd, pointer) => {
          let type;
          if (fd <= 2) type = FILETYPE.CHARACTER_DEVICE;
          else if (fd === FOLDER_FD) type = FILETYPE.DIRECTORY;
          else if (file(fd)) type = FILETYPE.REGULAR_FILE;
          else return ERRNO.BADF;
          const v = view();
          v.setUint8(pointer, type);
          v.setUint16(pointer + 2, 0, true);
          v.setBigUint64(pointer + 8, ALL_RIGHTS, true);
          v.setBigUint64(pointer + 16, ALL_RIGHTS, true);
          return ERRNO.SUCCESS;
        },
        // A file directly in the folder, made, truncated or refused as
        // `oflags` say; nothing opens the folder itself or a subfolder.
        path_open: (fd, dirflags, pathPointer, pathLength, oflags, rightsBase, rightsInheriting,
          fdflags, openedPointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (name === '' || name.includes('/')) {
            return name === '' && (oflags & OFLAGS.DIRECTORY) === 0 ? ERRNO.ISDIR : ERRNO.NOENT;
          }
          if (oflags & OFLAGS.DIRECTORY) return ERRNO.NOTDIR;
          const exists = this.files.has(name);
          if (exists && (oflags & OFLAGS.EXCL)) return ERRNO.EXIST;
          if (!exists && !(oflags & OFLAGS.CREAT)) return ERRNO.NOENT;
          if (!exists || (oflags & OFLAGS.TRUNC)) this.files.set(name, new Uint8Array(0));
          const data = this.files.get(name);
          const opened = this.nextFd++;
          this.open.set(opened, { name, data, length: data.length, position: 0, written: false });
          view().setUint32(openedPointer, opened, true);
          return ERRNO.SUCCESS;
        },
        // Writes at the file's position, growing it; 1 and 2 go to print().
        fd_write: (fd, iovs, count, writtenPointer) => {
          const v = view();
          let written = 0;
          for (let i = 0; i < count; i += 1) {
            const chunk = bytes(v.getUint32(iovs + 8 * i, true), v.getUint32(iovs + 8 * i + 4, true));
            if (fd === 1 || fd === 2) {
              this.print(fd, chunk);
            } else {
              const f = file(fd);
              if (!f) return ERRNO.BADF;
              const end = f.position + chunk.length;
              if (end > f.data.length) {
                const grown = new Uint8Array(Math.max(end, 2 * f.data.length));
                grown.set(f.data.subarray(0, f.length));
                f.data = grown;
              }
              f.data.set(chunk, f.position);
              f.position = end;
              f.length = Math.max(f.length, end);
              f.written = true;
              this.files.set(f.name, f.data.subarray(0, f.length));
            }
            written += chunk.length;
          }
          view().setUint32(writtenPointer, written, true);
          return ERRNO.SUCCESS;
        },
        // Moves a file's position from its start, position or end.
        fd_seek: (fd, offset, whence, positionPointer) => {
          const f = file(fd);
          if (!f) return fd <= 2 ? ERRNO.SPIPE : ERRNO.BADF;
          const base = [0, f.position, f.length][whence];
          if (base === undefined) return ERRNO.INVAL;
          const position = base + Number(offset);
          if (position < 0) return ERRNO.INVAL;
          f.position = position;
          view().setBigUint64(positionPointer, BigInt(position), true);
          return ERRNO.SUCCESS;
        },
        // Memory is always in sync.
        fd_sync: (fd) => (file(fd) ? ERRNO.SUCCESS : ERRNO.BADF),
        // A file written and closed is complete.
        fd_close: (fd) => {
          const f = file(fd);
          if (!f) return ERRNO.BADF;
          this.open.delete(fd);
          if (f.written) this.completed.add(f.name);
          return ERRNO.SUCCESS;
        },
        // The folder's or a file's type and size.
        path_filestat_get: (fd, flags, pathPointer, pathLength, statPointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (name === '') {
            writeFilestat(statPointer, FILETYPE.DIRECTORY, 0);
            return ERRNO.SUCCESS;
          }
          if (!this.files.has(name)) return ERRNO.NOENT;
          writeFilestat(statPointer, FILETYPE.REGULAR_FILE, this.files.get(name).length);
          return ERRNO.SUCCESS;
        },
        // A file renamed in the folder is complete under its new name.
        path_rename: (fd, oldPointer, oldLength, newFd, newPointer, newLength) => {
          if (fd !== FOLDER_FD || newFd !== FOLDER_FD) return ERRNO.BADF;
          const from = pathOf(oldPointer, oldLength);
          const to = pathOf(newPointer, newLength);
          if (!this.files.has(from)) return ERRNO.NOENT;
          this.files.set(to, this.files.get(from));
          this.files.delete(from);
          this.completed.delete(from);
          this.completed.add(to);
          return ERRNO.SUCCESS;
        },
        // A removed file is no longer handed over.
        path_unlink_file: (fd, pathPointer, pathLength) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (!this.files.delete(name)) return ERRNO.NOENT;
          this.completed.delete(name);
          return ERRNO.SUCCESS;
        },
        // Ends the call into the module with ProgramExit.
        proc_exit: (code) => {
          throw new ProgramExit(code);
        },
      },
    };
  }

  // Standard output and error to the console, a line at a time.
  print(fd, chunk) {
    this.output[fd] += this.decoder.decode(chunk, { stream: true });
    const lines = this.output[fd].split('\n');
    this.output[fd] = lines.pop();
    for (const line of lines) (fd === 1 ? console.log : console.error)(line);
  }
}

