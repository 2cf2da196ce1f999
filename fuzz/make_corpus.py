#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets, fuzz/corpus/<target>/, from
the cases the tests use. Run it again after changing a table here; the
files it writes are committed. Fields are joined by NUL bytes (see
fuzz_input.h); number_format_fuzz inputs start with a double's 8 bytes."""

import math
import pathlib
import shutil
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
KOREAN = None  # the default separators: no separator fields
GERMAN = (",", ".")
NARROW = (",", "\u202f")


def fields(*texts, separators=KOREAN):
    parts = list(texts)
    if separators is not None:
        parts += list(separators)
    return b"\0".join(part.encode("utf-8") for part in parts)


def double(x, text="", separators=KOREAN):
    tail = fields(text, separators=separators) if (text or separators) else b""
    return struct.pack("<d", x) + tail


NUMBER_TEXTS = [
    "", "   ", "\t", " 12 ", "\t12\t", "-95", "+3", "1,000,000", "10,00",
    "1,0,0", ".5", "5.", "-.5", "1e3", "1.5E-2", "1E+2", "0", "-0", "12a", ".",
    "-", "1.2.3", "2억", "50%", "1e", "1e+", "e5", "--1", "1 2", "1,", ",1",
    "1,,0", "1.000,5", "1,000.5", "0x10", "&H10", "inf", "nan", "1D3", "(5)",
    "5-", "$5", "\uff13", "1e308", "1.7976931348623157e308", "1.8e308",
    "1e400", "1e99999999999999999999", "1e-400", "0e99999", "12\n",
    "4.9406564584124654e-324", "123456789012345678901234567890",
    "0.000000000000000000000000000001", "000123.4500", "2.5", "3.5", "-2.5",
    "10.6", "2.4999999999999996", "1e10", "-1e10", "99.5",
]

DOUBLES = [
    0.0, -0.0, 72.4375, 0.5, -300.0, 1234567.5, 0.1 + 0.2, 1e15, 0.00001,
    0.0001, 1234567890123456.0, 123456789012345.0, 999999999999999.9,
    99999999999999.99, 6999.999999999999, 1.5e-7, -2.5e100, 1e-100,
    1.7976931348623157e308, -1.7976931348623157e308, 5e-324, 2.2250738585072014e-308,
    0.4, 2.5, 3.5, 1234567.891, 0.05, 2.675, 999.9996, -1234.5, 0.25, 275625.0,
    0.0005, 0.0004999, -0.0005, -0.0004, 65.99999999999999, 9.999999999999998,
    4545454.545454545, 1e20, 1234567890123456789.0, 0.9999, -77.76,
    0.4628571428571429, math.nan, math.inf, -math.inf,
]

DEFENSE = [
    ("-95", "1000000"), ("abc", "1000"), ("", ""), ("-95", "2억"),
    ("300", "abc"), ("200.5", "1000"), ("-201", "1000"), ("1,000", "1000"),
    ("0", "0.5"), ("0", "200000001"), ("0", "-5"), ("0", "1000"),
    ("200", "1000000"), ("-200", "1000000"), ("-100", "10"), ("-95", "1"),
    ("-95.5", "1000000"), ("50", "12345"), ("200", "200000000"),
    ("-95", "1,000,000"), (" -95 ", "1e6"),
]

HEAVEN = [
    ("1000000", "1000000"), ("", "1000000"), ("", ""), ("abc", "abc"),
    ("2억", "1000000"), ("1000000", ""), ("1000000", "   "), ("0", "abc"),
    ("0", "1000000"), ("0.5", "1000000"), ("-1", "1000000"),
    ("0.9999999", "1000000"), ("5000000.5", "1000000"),
    ("5,000,001", "1000000"), ("1e7", "0"), ("1000000", "0"),
    ("1000000", "0.5"), ("1000000", "-1000000"), ("1000000", "5000000.5"),
    ("1", "1"), ("5000000", "5000000"), ("1", "5000000"),
]

SIEGE = [
    ("1000000", "1000000", "2.5", "60"), ("", "1000000", "2.5", "60"),
    ("abc", "", "", ""), ("1000000", "abc", "2.5", "60"),
    ("0", "abc", "2.5", "60"), ("0", "1000000", "2.5", "60"),
    ("5000000.5", "1000000", "2.5", "60"), ("1000000", "0.5", "2.5", "60"),
    ("0", "1000000", "abc", ""), ("1000000", "0", "0", "60"),
    ("1000000", "1000000", "", "60"), ("1000000", "1000000", "2.5초", "60"),
    ("1000000", "1000000", "2.5", ""), ("1000000", "1000000", "2.5", "1시간"),
    ("1000000", "1000000", "0", "60"), ("1000000", "1000000", "-0", "60"),
    ("1000000", "1000000", "0.000", "0"), ("1000000", "1000000", "1", "1e307"),
    ("1000000", "1000000", "1", "-1e307"), ("1000000", "1000000", "1e-300", "60"),
    ("1000000", "1000000", "60", "2.5e301"), ("1000000", "1000000", "3", "10"),
    ("1000000", "1000000", "2.50", "60"), ("1000000", "1000000", "2.5", "0"),
    ("1000000", "1000000", "2.5", "-60"), ("1", "1", "2.5", "60"),
    ("1000000", "1000000", "7", "1"),
]

CHRONICLE = [
    ("1000000", "1000000", "50000"), ("", "1000000", "50000"),
    ("abc", "abc", "abc"), ("1000000", "", "50000"), ("0", "abc", "0"),
    ("0", "1000000", "abc"), ("1000000", "1000000", ""),
    ("1000000", "1000000", "5만"), ("0", "0", "0"),
    ("5000000.5", "1000000", "50000"), ("1000000", "0.5", "0"),
    ("1000000", "5000001", "50000"), ("1000000", "1000000", "0"),
    ("1000000", "1000000", "0.5"), ("1000000", "1000000", "50000.5"),
    ("1000000", "1000000", "50001"), ("1000000", "1000000", "-50000"),
    ("1", "1", "1"), ("1000000", "1000000", "1"),
    ("5000000", "5000000", "50000"), ("2097143.5", "5", "4096"),
    ("2097144", "5", "4096"), ("171796.9919", "1", "50000"),
]

HEAVEN_LINES = [
    "1굴 경험치 : 345,600,000", "2굴 경험치 : 691,200,000",
    "3굴 경험치 : 1,036,800,000", "클리어 경험치 : 1,350,000,000",
    "총 경험치(휴경 적용시) : 34.236억 (75.708억)",
]
HP_MP = ["입력된 체력 :", "1000000", "입력된 마력 :", "1000000"]


def save(prefix, entries, lines):
    """entries: label, text, label, text, ..."""
    count = chr(len(entries) // 2)
    return fields(prefix, count, *entries, *lines) if lines or entries else fields(prefix, count)


SAVES = [
    save("천명 경험치 계산 결과 (", HP_MP, HEAVEN_LINES),
    save("천명 경험치 계산 결과 (", HP_MP, []),
    save("공성 경험치 계산 결과 (", HP_MP, ["2.5초당 1회 발사 기준 획득 경험치"]),
    save("연대기 경험치 계산 결과 (", HP_MP + ["입력된 연대기 경험치 :", "50000"],
         ["환산된 경험치 :67,500,000,000.000", "15번의 풀경 및 3,075,490,544의 잔여 경험치"]),
    save("t (", ["L :", "1,000,000"], ["r"]),
    save("t (", ["L :", " 12 "], ["r"]),
    save("t (", ["L :", "1234.5"], ["r"]),
    save("t (", ["L :", "abc"], ["r"]),
    save("t (", ["L :", "2억"], ["r"]),
    save("t (", ["L :", "café😀"], ["똠😀é"]),
    save("x (", [], ["r"]),
    # Spaces that code page 949 lacks, as French and Russian group digits.
    save("t (", ["L :", "1\u202f000"], ["1\u00a0350\u2009000", "\u3000\u200b"]),
]

REGENERATION = [
    ("1000000", "1400"), ("abc", "1400"), ("", ""), ("   ", "1400"),
    ("0", "abc"), ("1000000", ""), ("1000000", "14%"), ("5000000.5", "1400"),
    ("0.5", "1400"), ("-1", "1400"), ("0", "0"), ("1000000", "5000.5"),
    ("1000000", "0"), ("1000000", "0.99"), ("198", "1"), ("3", "5000"),
    ("1", "1400"), ("1000000", "40"), ("1000000", "36"), ("5000000", "5000"),
    ("5000000", "1"), ("199", "1"), ("396", "1"), ("397", "1"),
    ("100000", "99"), ("100000", "100"), ("5000000", "4899"), ("4", "5000"),
    ("1,000,000", " 1400 "), ("1e6", "1.4e3"), ("1000000.5", "1400.5"),
]

CASH = [  # direction: "0" cash to game money, "1" game money to cash
    ("0", "10000", "500", "1.1"), ("1", "10000", "500", "1.1"),
    ("0", "", "500", "1.1"), ("0", "abc", "abc", "abc"), ("0", "1만", "500", "1.1"),
    ("0", "10000", "", "1.1"), ("0", "3000000", "x", "0"), ("0", "10000", "500", ""),
    ("0", "2000000.01", "500", "1.1"), ("0", "-1", "500", "1.1"),
    ("0", "10000", "0.5", "1.1"), ("0", "10000", "2000001", "1.1"),
    ("0", "10000", "500", "0"), ("0", "2000000", "2000000", "1"),
    ("1", "2000000", "1", "2000000"), ("0", "0", "500", "1.1"),
    ("1", "1", "2000000", "1"), ("0", "1", "1", "3"), ("0", "2", "1", "3"),
    ("1", "2,000,000", "1", "1"),
]

ENHANCEMENT = [  # level rate, talent
    (50, "10"), (50, ""), (0, ""), (50, " "), (0, "abc"), (50, "10%"),
    (50, "0"), (50, "-5"), (50, "100.5"), (0, "10"), (80, "100"), (35, "1"),
    (50, "11"), (50, "0.5"), (50, "1.5"), (50, "0.6"), (50, "2.5"), (-1, "3.5"),
    (32767, "99.5"),
]

# Slots: (helmet, right, left) list positions, 0 for nothing chosen, 1 on
# for the entries in list order.
PROTECTION = [
    (0, 0, 0), (1, 0, 0), (1, 1, 0), (1, 1, 1), (2, 4, 3), (5, 1, 7),
    (1, 2, 3), (4, 6, 6), (5, 7, 7), (3, 2, 3),
]


def level(rate, talent, separators=KOREAN):
    """enhancement_fuzz: the level rate's two bytes, then the fields."""
    return struct.pack("<h", rate) + fields(talent, separators=separators)


def corpora():
    yield "number_text_fuzz", [fields(t) for t in NUMBER_TEXTS] + [
        fields("1.000,5", separators=GERMAN),
        fields("-1\u202f234,25", separators=NARROW),
        fields("1\u202f", separators=NARROW),
        fields("1.5", separators=(".", ".")),
    ]
    yield "number_format_fuzz", [double(x) for x in DOUBLES] + [
        double(1234567.5, separators=GERMAN),
        double(1.5e20, "1.000.000", separators=GERMAN),
        double(1234567.891, separators=NARROW),
        double(0.0, "1000000"), double(0.0, "50000"), double(0.0, " 2.5 "),
        double(0.0, "abc"), double(0.0, "2억"),
    ]
    yield "defense_fuzz", [fields(d, g) for d, g in DEFENSE] + [
        fields("-95", "1.000.000", separators=GERMAN),
        fields("-95,5", "1000000", separators=GERMAN),
    ]
    yield "save_results_fuzz", SAVES
    yield "regeneration_fuzz", [fields(*c) for c in REGENERATION] + [
        fields("1.000.000", "1400", separators=GERMAN),
    ]
    yield "cash_fuzz", [fields(*c) for c in CASH] + [
        fields("0", "10.000", "500", "1,1", separators=GERMAN),
    ]
    yield "enhancement_fuzz", [level(*c) for c in ENHANCEMENT] + [
        level(50, "10,5", separators=GERMAN),
    ]
    yield "protection_fuzz", [bytes(slots) for slots in PROTECTION] + [
        bytes((1, 1, 1)) + fields(*GERMAN),
        bytes((0x80,)) + struct.pack("<d", math.nan) + bytes((1, 1)),
    ]
    yield "heaven_fuzz", [fields(*c) for c in HEAVEN] + [
        fields("1.000.000", "1000000", separators=GERMAN),
    ]
    yield "siege_fuzz", [fields(*c) for c in SIEGE] + [
        fields("1.000.000", "1000000", "2,5", "60", separators=GERMAN),
    ]
    yield "chronicle_fuzz", [fields(*c) for c in CHRONICLE] + [
        fields("1.000.000", "1000000", "50.000", separators=GERMAN),
    ]


def main():
    wanted = set(sys.argv[1:])
    for target, seeds in corpora():
        if wanted and target not in wanted:
            continue
        folder = HERE / "corpus" / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for i, seed in enumerate(seeds):
            (folder / f"seed-{i:03d}").write_bytes(seed)


if __name__ == "__main__":
    main()
