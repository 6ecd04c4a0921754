#!/usr/bin/env python3
"""Writes src/base/console_charsets.inc: for every charset of the C
library's locales (and a few more with Cyrillic letters), what each
byte 0x80 to 0xFF of Windows-1251 becomes in it, as glibc's iconv converts
it; '?' where the charset lacks the character. Run it again when the list
changes:

    python3 scripts/make-console-charsets.py > src/base/console_charsets.inc
"""

import ctypes
import ctypes.util
import os

# UTF-8 always: the program falls back on it.
EXTRA = ["CP1125", "IBM866", "KOI8-RU", "MAC-CYRILLIC", "UTF-8"]
MAX_WIDTH = 4

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
libc.iconv_close.argtypes = [ctypes.c_void_p]


def convert(charset, byte):
    """One Windows-1251 byte in charset, or None when it has no such character."""
    converter = libc.iconv_open(charset.encode(), b"CP1251")
    if converter in (None, ctypes.c_void_p(-1).value):
        raise SystemExit("iconv does not know " + charset)
    source = ctypes.create_string_buffer(bytes([byte]), 1)
    target = ctypes.create_string_buffer(16)
    in_ptr, out_ptr = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_char_p(ctypes.addressof(target))
    in_left, out_left = ctypes.c_size_t(1), ctypes.c_size_t(16)
    done = libc.iconv(converter, ctypes.byref(in_ptr), ctypes.byref(in_left),
                      ctypes.byref(out_ptr), ctypes.byref(out_left))
    flushed = libc.iconv(converter, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left))
    libc.iconv_close(converter)
    if done == ctypes.c_size_t(-1).value or flushed == ctypes.c_size_t(-1).value:
        return None
    return target.raw[:16 - out_left.value]


def charsets():
    with open("/usr/share/i18n/SUPPORTED") as f:
        named = {line.split()[1] for line in f if len(line.split()) == 2}
    return sorted(named | set(EXTRA))


def literal(data):
    """data as the text of a C++ string literal."""
    text = ""
    for i, b in enumerate(data):
        following = data[i + 1:i + 2]
        if 0x20 <= b < 0x7F and chr(b) not in "\\\"?":
            text += chr(b)
        elif following and following in b"01234567":
            text += "\\%03o" % b
        else:
            text += "\\%o" % b
    return text


def main():
    print("// What the bytes 0x80 to 0xFF of Windows-1251 become in each charset: a slot")
    print("// of Width bytes each, padded with zeros; '?' where the charset lacks the")
    print("// character. Made from glibc's iconv by scripts/%s: do not edit."
          % os.path.basename(__file__))
    for charset in charsets():
        sequences = [convert(charset, byte) or b"?" for byte in range(0x80, 0x100)]
        width = max(len(s) for s in sequences)
        assert width <= MAX_WIDTH and all(b"\0" not in s for s in sequences), charset
        slots = b"".join(s.ljust(width, b"\0") for s in sequences)
        print('{"%s", %d,' % (charset, width))
        for start in range(0, len(slots), 32):
            print(' "%s"' % literal(slots[start:start + 32]))
        print("},")


main()
