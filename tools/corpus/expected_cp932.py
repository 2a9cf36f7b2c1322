#!/usr/bin/env python3
"""Writes DIR/NAME.cp932 beside every DIR/NAME.txt (UTF-8): the text as the converter must give
it, characters in code page 932 as glibc's iconv writes them (CP932), every other character as
the numeric character reference &#N;, U+00A5 and U+203E among them.

Usage: expected_cp932.py DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gen_cp932_table import Iconv  # noqa: E402

_encode = Iconv("CP932", "UTF-32LE")
_known = {}


def cp932(ch):
    code = ord(ch)
    if code not in _known:
        b = None if code in (0xA5, 0x203E) else _encode(code.to_bytes(4, "little"))
        if b is None and code == 0xA6:
            b = b"\xfa\x55"  # BROKEN BAR as FULLWIDTH BROKEN BAR, as the editor types it
        _known[code] = b if b is not None else b"&#%d;" % code
    return _known[code]


def main():
    folder = sys.argv[1]
    for name in os.listdir(folder):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8", errors="surrogateescape", newline="") as f:
            text = f.read()
        with open(os.path.join(folder, name[:-4] + ".cp932"), "wb") as f:
            f.write(b"".join(cp932(ch) for ch in text))


if __name__ == "__main__":
    main()
