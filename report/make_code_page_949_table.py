#!/usr/bin/env python3
"""Writes the code page 949 table of the web build from this machine's iconv.

Every Unicode character goes through the C library's iconv from UTF-8 to
"CP949", one at a time, as the Linux program converts its result file; the
characters iconv converts become runs of the table: a run maps `count`
consecutive characters from `first` to consecutive codes from `code` (one
byte below 0x80, else two, lead byte first), or, with the code 0xFFFF, to
nothing, for the characters that iconv drops (glibc drops the tag
characters). Characters iconv refuses are in no run.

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


def code_of(encoded):
    if not encoded:
        return NOTHING
    if len(encoded) == 1 and encoded[0] < 0x80:
        return encoded[0]
    if len(encoded) == 2 and encoded[0] >= 0x81:
        return encoded[0] << 8 | encoded[1]
    sys.exit(f"make_code_page_949_table: unexpected code {encoded.hex()}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    convert = iconv_converter()
    runs = []  # [first, code, count]
    for point in range(0x110000):
        if 0xD800 <= point <= 0xDFFF:
            continue
        encoded = convert(chr(point))
        if encoded is None:
            continue
        code = code_of(encoded)
        last = runs[-1] if runs else None
        if (last is not None and last[0] + last[2] == point
                and ((code == NOTHING and last[1] == NOTHING)
                     or (last[1] + last[2] == code and (code < 0x80) == (last[1] < 0x80)))):
            last[2] += 1
        else:
            runs.append([point, code, 1])
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write("// Made by make_code_page_949_table.py from this machine's iconv;\n")
        out.write(f"// {len(runs)} runs of {sum(run[2] for run in runs)} characters.\n")
        for first, code, count in runs:
            out.write(f"{{0x{first:04X}, 0x{code:04X}, {count}}},\n")
    if any(run[2] > 0xFFFF for run in runs):
        sys.exit("make_code_page_949_table: a run too long for the table")


if __name__ == "__main__":
    main()
