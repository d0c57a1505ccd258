#!/usr/bin/env python3
"""Writes installer/upper_case_table.inc: the simple upper-case mapping of the Basic Multilingual
Plane as runs, for comparing file paths as the file system does (one letter to one letter; a
letter whose upper case is several, such as the sharp s, stays itself).

Each run is {first, last, delta, stride}: every stride-th code point from first to last maps to
itself plus delta. Run: tools/gen_upper_case_table.py > installer/upper_case_table.inc
"""
import unicodedata

mapping = {}
for cp in range(0x10000):
    if 0xD800 <= cp <= 0xDFFF:
        continue
    upper = chr(cp).upper()
    if len(upper) == 1 and ord(upper) != cp:
        mapping[cp] = ord(upper)

keys = sorted(mapping)
runs = []
i = 0
while i < len(keys):
    first = keys[i]
    delta = mapping[first] - first
    stride = 1
    if i + 1 < len(keys) and mapping[keys[i + 1]] - keys[i + 1] == delta and \
            keys[i + 1] - first in (1, 2):
        stride = keys[i + 1] - first
    last = first
    j = i + 1
    while j < len(keys) and keys[j] == last + stride and mapping[keys[j]] - keys[j] == delta:
        last = keys[j]
        j += 1
    runs.append((first, last, delta, stride))
    i = j

print("// Made by tools/gen_upper_case_table.py from Unicode %s; do not edit." %
      unicodedata.unidata_version)
print("// {first, last, delta, stride}, in order of first.")
for first, last, delta, stride in runs:
    print("{0x%04X, 0x%04X, %d, %d}," % (first, last, delta, stride))
