# SPDX-License-Identifier: MIT

"""Checks the version resource of a Windows program file:

    check-version-resource.py PROGRAM CAPTION VERSION

Its FileDescription and ProductName are CAPTION and its FileVersion and
ProductVersion are VERSION, each stored as Windows stores them: a UTF-16
key, its padding, then the UTF-16 value ended by a zero.
"""
import re
import sys

program, caption, version = sys.argv[1:]
data = open(program, "rb").read()


def value_of(key):
    pattern = re.escape(key.encode("utf-16-le")) + rb"\x00\x00(?:\x00\x00)?((?:(?!\x00\x00)..)*)\x00\x00"
    match = re.search(pattern, data, re.DOTALL)
    return match.group(1).decode("utf-16-le") if match else None


expected = {
    "FileDescription": caption,
    "ProductName": caption,
    "FileVersion": version,
    "ProductVersion": version,
}
wrong = {key: value_of(key) for key, value in expected.items() if value_of(key) != value}
for key, found in wrong.items():
    print(f"{key}: {found!r}, not {expected[key]!r}")
sys.exit(1 if wrong else 0)
