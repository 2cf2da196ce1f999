#!/usr/bin/env python3
"""Writes the code page 949 table of the web build from this machine's iconv.

Every Unicode character goes through the C library's iconv from UTF-8 to
"CP949", one at a time, as the Linux program converts its result file, and
the characters iconv converts are written in three parts, each as small as
its structure allows:

- the Hangul syllables: one bit each, set where the syllable has a code in
  the KS X 1001 rows (lead and trail bytes A1 to FE). Unified Hangul Code
  gives those syllables the KS X 1001 cells from B0 A1 on, in Unicode order,
  and the others the cells of lead bytes 81 to C6 outside them, in Unicode
  order too; the script checks that iconv does exactly that;
- the other characters of the KS X 1001 rows (symbols, letters, Hanja): the
  grid of those rows in code order, each cell the difference between its
  character and the previous filled cell's, modulo 2^16, or 0 when empty
  (two cells never hold the same character, so no difference is 0);
- everything else, as runs: `count` consecutive characters from `first` to
  consecutive codes from `code` (one byte below 0x80, else two, lead byte
  first), or, with the code 0xFFFF, to nothing, for the characters that
  iconv drops (glibc drops the tag characters).

Characters iconv refuses are in no part.

    make_code_page_949_table.py OUTPUT.inc
"""

import ctypes
import ctypes.util
import sys


def iconv_converter():
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.iconv_open.restype = ctypes.c_void_p
    libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    libc.iconv.restype = ctypes.c_size_t
    libc.iconv.argtypes = [
        ctypes.c_void_p,
        ctypes.POINTER(ctypes.POINTER(ctypes.c_char)),
        ctypes.POINTER(ctypes.c_size_t),
        ctypes.POINTER(ctypes.POINTER(ctypes.c_char)),
        ctypes.POINTER(ctypes.c_size_t),
    ]
    descriptor = libc.iconv_open(b"CP949", b"UTF-8")
    if descriptor in (None, ctypes.c_void_p(-1).value):
        sys.exit("make_code_page_949_table: this system's iconv has no CP949")
    failed = ctypes.c_size_t(-1).value

    def convert(character):
        source = character.encode("utf-8")
        in_buffer = ctypes.create_string_buffer(source, len(source))
        out_buffer = ctypes.create_string_buffer(8)
        in_pointer = ctypes.cast(in_buffer, ctypes.POINTER(ctypes.c_char))
        out_pointer = ctypes.cast(out_buffer, ctypes.POINTER(ctypes.c_char))
        in_left = ctypes.c_size_t(len(source))
        out_left = ctypes.c_size_t(8)
        result = libc.iconv(descriptor, ctypes.byref(in_pointer), ctypes.byref(in_left),
                            ctypes.byref(out_pointer), ctypes.byref(out_left))
        # Back to the initial state, whatever the call did.
        libc.iconv(descriptor, None, None, None, None)
        if result == failed or in_left.value != 0:
            return None
        return out_buffer.raw[: 8 - out_left.value]

    return convert


NOTHING = 0xFFFF
HANGUL_FIRST = 0xAC00
HANGUL_COUNT = 11172
KS_FIRST = 0xA1  # the KS X 1001 rows' lead and trail bytes: A1 to FE
KS_CELLS = 94


def code_of(encoded):
    if not encoded:
        return NOTHING
    if len(encoded) == 1 and encoded[0] < 0x80:
        return encoded[0]
    if len(encoded) == 2 and encoded[0] >= 0x81:
        return encoded[0] << 8 | encoded[1]
    sys.exit(f"make_code_page_949_table: unexpected code {encoded.hex()}")


def in_ks_rows(code):
    return code != NOTHING and code >= 0x100 and code >> 8 >= KS_FIRST and code & 0xFF >= KS_FIRST


def hangul_codes(in_ks):
    """The codes Unified Hangul Code gives the syllables, given which of them
    have a KS X 1001 code: those the KS X 1001 cells from B0 A1 on, the
    others the cells of leads 81 to C6 outside the KS X 1001 rows, in order
    (trail bytes 41 to 5A, 61 to 7A and 81 to FE)."""
    extension = []
    for lead in range(0x81, 0xC7):
        for trail in [*range(0x41, 0x5B), *range(0x61, 0x7B), *range(0x81, 0xFF)]:
            if not (lead >= KS_FIRST and trail >= KS_FIRST):
                extension.append(lead << 8 | trail)
    codes = []
    ks = other = 0
    for flag in in_ks:
        if flag:
            codes.append((0xB0 + ks // KS_CELLS) << 8 | (KS_FIRST + ks % KS_CELLS))
            ks += 1
        else:
            codes.append(extension[other] if other < len(extension) else None)
            other += 1
    return codes


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    convert = iconv_converter()
    codes = {}
    for point in range(0x110000):
        if 0xD800 <= point <= 0xDFFF:
            continue
        encoded = convert(chr(point))
        if encoded is not None:
            codes[point] = code_of(encoded)

    # The Hangul syllables, by the rule, which iconv must follow exactly.
    hangul = [codes.get(HANGUL_FIRST + i) for i in range(HANGUL_COUNT)]
    in_ks = [in_ks_rows(code) if code is not None else False for code in hangul]
    if hangul_codes(in_ks) != hangul:
        sys.exit("make_code_page_949_table: iconv's Hangul codes are not Unified Hangul Code's")
    for i in range(HANGUL_COUNT):
        del codes[HANGUL_FIRST + i]

    # The rest of the KS X 1001 rows as a grid; any other code as runs.
    grid = {}
    runs = []  # [first, code, count]
    for point, code in sorted(codes.items()):
        if in_ks_rows(code) and point <= 0xFFFF:
            grid[code] = point
            continue
        last = runs[-1] if runs else None
        if (last is not None and last[0] + last[2] == point
                and ((code == NOTHING and last[1] == NOTHING)
                     or (last[1] != NOTHING and last[1] + last[2] == code
                         and (code < 0x80) == (last[1] < 0x80)))):
            last[2] += 1
        else:
            runs.append([point, code, 1])
    if any(run[2] > 0xFFFF for run in runs):
        sys.exit("make_code_page_949_table: a run too long for the table")
    rows = sorted({code >> 8 for code in grid})
    deltas = []
    previous = 0
    for lead in rows:
        for trail in range(KS_FIRST, KS_FIRST + KS_CELLS):
            point = grid.get(lead << 8 | trail)
            deltas.append(0 if point is None else (point - previous) & 0xFFFF)
            previous = previous if point is None else point

    bits = bytearray((HANGUL_COUNT + 7) // 8)
    for i, flag in enumerate(in_ks):
        if flag:
            bits[i // 8] |= 1 << (i % 8)

    def lines(values, per_line):
        return "".join("    " + ", ".join(values[i:i + per_line]) + ",\n"
                       for i in range(0, len(values), per_line))

    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write("// Made by make_code_page_949_table.py from this machine's iconv: "
                  f"{sum(in_ks)} of the Hangul\n// syllables in the KS X 1001 rows, "
                  f"{len(grid)} other characters there, {len(runs)} runs of\n"
                  f"// {sum(run[2] for run in runs)} characters.\n")
        out.write("constexpr std::uint8_t kHangulInKsRows[] = {\n")
        out.write(lines([f"0x{b:02X}" for b in bits], 16))
        out.write("};\nconstexpr std::uint8_t kGridRows[] = {\n")
        out.write(lines([f"0x{lead:02X}" for lead in rows], 16))
        out.write("};\nconstexpr std::uint16_t kGridDeltas[] = {\n")
        out.write(lines([str(delta) for delta in deltas], 16))
        out.write("};\nconstexpr CodeRun kRuns[] = {\n")
        out.write(lines([f"{{0x{first:04X}, 0x{code:04X}, {count}}}" for first, code, count in runs], 1))
        out.write("};\n")


if __name__ == "__main__":
    main()
