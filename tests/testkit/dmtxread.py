#!/usr/bin/env python3
"""Decodes the Data Matrix symbol of each grey-scale PGM image named on the
command line with Debian's python3-pylibdmtx, one line per image: what the
symbol holds, or an empty line when none was read."""
import sys

from pylibdmtx.pylibdmtx import decode


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:  # P5, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return data[at + 1:at + 1 + width * height], width, height


def main(paths):
    for path in paths:
        found = decode(read_pgm(path), timeout=20000, max_count=1)
        print(found[0].data.decode("ascii") if found else "")


if __name__ == "__main__":
    main(sys.argv[1:])
