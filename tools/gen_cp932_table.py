#!/usr/bin/env python3
"""Writes src/core/cp932/Cp932Table.cpp: the program's one table of code page 932.

Source of truth: glibc's iconv (CP932, EUC-JP, EUC-JP-MS), called through ctypes, so that the
table makes the choices that files written by iconv and by Windows hold.

- Two-byte codes: for every lead/trail pair, the UTF-16 code unit it decodes to and a variant
  number: 0 for the pair that the character encodes back to (its canonical code, the one
  iconv's CP932 encoder writes: IBM codes FA40-FC4B for the IBM extension kanji, NEC row 13 for
  ① № ㈱, the JIS X 0208 cells for ≒ ∵ ¬); n > 0 for the other codes of the same character
  (NEC row 13 and NEC-selected IBM duplicates), which the editor shows as the character followed
  by variation selector n (U+FE00 + n - 1) so that they encode back to their own bytes. Pairs
  iconv cannot decode get private-use placeholders U+EC00, U+EC01, ... in code order.
- Encoder-only characters: code points that the CP932 encoder writes as the code of another
  character (U+301C WAVE DASH as FULLWIDTH TILDE 0x8160, U+2212 MINUS SIGN as 0x817C, ...).
  U+00A5 and U+203E, which it writes as the single bytes 0x5C and 0x7E (backslash and tilde in
  every other reading of the file), are left out; U+00A6 BROKEN BAR, which it refuses, is given
  the code of U+FFE4 FULLWIDTH BROKEN BAR.
- JIS X 0212 and the three-byte area of EUC-JP (0x8F): the code point of each row and cell,
  the union of glibc's EUC-JP and EUC-JP-MS (the IBM extension kanji and the user-defined area
  are EUC-JP-MS's alone; the one cell they disagree on, 0x2243, is U+FFE4 as in EUC-JP-MS, the
  character code page 932 holds).

Usage: python3 tools/gen_cp932_table.py > src/core/cp932/Cp932Table.cpp
"""

import ctypes
import ctypes.util

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
UNASSIGNED_BASE = 0xEC00
SINGLE_BYTE_PLACEHOLDERS = range(0xF700, 0xF800)

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
_FAILED = ctypes.c_size_t(-1).value


class Iconv:
    """One glibc iconv conversion; each call converts a whole input or returns None."""

    def __init__(self, to, frm):
        self.cd = _libc.iconv_open(to.encode(), frm.encode())
        assert self.cd not in (None, ctypes.c_void_p(-1).value), (to, frm)

    def __call__(self, data):
        _libc.iconv(self.cd, None, None, None, None)
        src = ctypes.create_string_buffer(data, len(data))
        dst = ctypes.create_string_buffer(64)
        sp, sl = ctypes.c_char_p(ctypes.addressof(src)), ctypes.c_size_t(len(data))
        dp, dl = ctypes.c_char_p(ctypes.addressof(dst)), ctypes.c_size_t(64)
        if _libc.iconv(self.cd, ctypes.byref(sp), ctypes.byref(sl), ctypes.byref(dp),
                       ctypes.byref(dl)) == _FAILED or sl.value:
            return None
        if _libc.iconv(self.cd, None, None, ctypes.byref(dp), ctypes.byref(dl)) == _FAILED:
            return None
        return dst.raw[:64 - dl.value]


def code_point(utf32):
    return None if utf32 is None or len(utf32) != 4 else int.from_bytes(utf32, "little")


def double_byte_table():
    decode = Iconv("UTF-32LE", "CP932")
    encode = Iconv("CP932", "UTF-32LE")
    units, variants = [], []
    by_char = {}
    unassigned = 0
    for lead in LEADS:
        for trail in TRAILS:
            pair = bytes([lead, trail])
            code = code_point(decode(pair))
            if code is None:
                units.append(UNASSIGNED_BASE + unassigned)
                variants.append(0)
                unassigned += 1
                continue
            assert code <= 0xFFFF, pair
            assert code not in SINGLE_BYTE_PLACEHOLDERS, pair
            assert not (UNASSIGNED_BASE <= code < UNASSIGNED_BASE + 2000), pair
            assert not (0xFE00 <= code <= 0xFE0F), pair
            assert code not in (0x2028, 0x2029, 0xFDD0, 0xFDD1, 0xFFFC), pair
            if encode(code.to_bytes(4, "little")) == pair:
                variants.append(0)
            else:
                n = by_char.get(code, 0) + 1
                by_char[code] = n
                assert n <= 16, pair
                variants.append(n)
            units.append(code)
    assert UNASSIGNED_BASE + unassigned < SINGLE_BYTE_PLACEHOLDERS.start
    return units, variants, unassigned


def encoder_only(units, variants):
    """(code point, code) for characters the encoder writes as another character's code."""
    decode = Iconv("UTF-32LE", "CP932")
    encode = Iconv("CP932", "UTF-32LE")
    canonical = {u for u, v in zip(units, variants) if v == 0}
    out = []
    for c in range(0x80, 0x10000):
        if 0xD800 <= c <= 0xDFFF or c in canonical or (0xFF61 <= c <= 0xFF9F):
            continue
        if c in (0x00A5, 0x203E):
            continue
        b = encode(c.to_bytes(4, "little"))
        if b is None:
            continue
        assert len(b) == 2 and code_point(decode(b)) != c, hex(c)
        out.append((c, b[0] << 8 | b[1]))
    assert 0x00A6 not in dict(out)
    out.append((0x00A6, 0xFA55))
    return sorted(out)


def jis_x0212_table():
    glibc = Iconv("UTF-32LE", "EUC-JP")
    ms = Iconv("UTF-32LE", "EUC-JP-MS")
    cells = []
    for row in range(0xA1, 0xFF):
        for cell in range(0xA1, 0xFF):
            b = bytes([0x8F, row, cell])
            g, m = code_point(glibc(b)), code_point(ms(b))
            if g is not None and m is not None and g != m:
                assert b == b"\x8f\xa2\xc3" and m == 0xFFE4, (b, g, m)
                g = m
            c = g if g is not None else m
            assert c is None or c <= 0xFFFF, b
            cells.append(c or 0)
    return cells


def rows(values, fmt, per_line):
    out = []
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(fmt % v for v in values[i:i + per_line]) + ",")
    return "\n".join(out)


def main():
    units, variants, unassigned = double_byte_table()
    extras = encoder_only(units, variants)
    x0212 = jis_x0212_table()
    print("// Generated by tools/gen_cp932_table.py from glibc's iconv. Do not edit.")
    print("// %d two-byte codes: %d undecodable (placeholders from U+%04X), %d duplicates;"
          % (len(units), unassigned, UNASSIGNED_BASE, sum(1 for v in variants if v)))
    print("// %d encoder-only characters; %d cells of JIS X 0212 and the 0x8F area."
          % (len(extras), sum(1 for c in x0212 if c)))
    print()
    print('#include "cp932/Cp932Table.h"')
    print()
    print("namespace pemrin::cp932 {")
    print()
    print("const char16_t kDoubleByteUnit[kDoubleByteCount] = {")
    print(rows(units, "0x%04X", 10))
    print("};")
    print()
    print("const unsigned char kDoubleByteVariant[kDoubleByteCount] = {")
    print(rows(variants, "%d", 30))
    print("};")
    print()
    print("const EncoderOnly kEncoderOnly[kEncoderOnlyCount] = {")
    print(rows(["{0x%04X, 0x%04X}" % e for e in extras], "%s", 5))
    print("};")
    print()
    print("const char16_t kJisX0212Unit[94 * 94] = {")
    print(rows(x0212, "0x%04X", 10))
    print("};")
    print()
    print("}  // namespace pemrin::cp932")


if __name__ == "__main__":
    main()
