#!/usr/bin/python3
"""Builds the seed corpus of fuzz_table.

Usage: make_seeds.py OUTDIR

Each seed is what fuzz_table expects: the table's length as two
little-endian bytes, the table file, then its memo file. Seeds come from the
python3-dbf fixtures of the compatibility tests plus a few hand-built Visual
FoxPro tables with the field kinds python3-dbf cannot write (automatic key,
_NullFlags, varchar, block size 1).
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "platform", "compat", "make_pydbf_fixtures.py")


def seed(table, memo=b""):
    return struct.pack("<H", len(table)) + table + memo


def descriptor(name, kind, offset, width, decimals=0, flags=0, auto_next=0, auto_step=0):
    return (name.encode("ascii").ljust(11, b"\0") + kind.encode("ascii")
            + struct.pack("<IBBBIB", offset, width, decimals, flags, auto_next, auto_step)
            + b"\0" * 8)


def vfp_table(version, fields, records, table_flags=0):
    """fields: (name, kind, width, decimals, flags, auto_next, auto_step)."""
    offset, descs = 1, b""
    for name, kind, width, decimals, flags, auto_next, auto_step in fields:
        descs += descriptor(name, kind, offset, width, decimals, flags, auto_next, auto_step)
        offset += width
    header_length = 32 + len(descs) + 1 + 263
    header = struct.pack("<B3BIHH16xBB2x", version, 126, 12, 22, len(records), header_length,
                         offset, table_flags, 0x03)
    return header + descs + b"\r" + b"\0" * 263 + b"".join(records) + b"\x1a"


def fpt(block_size, memos):
    """Returns the memo file and the block number of each memo."""
    first = -(-512 // block_size)
    body, blocks, block = b"", [], first
    for data in memos:
        blocks.append(block)
        entry = struct.pack(">II", 1, len(data)) + data
        padded = -(-len(entry) // block_size) * block_size
        body += entry.ljust(padded, b"\0")
        block += padded // block_size
    header = struct.pack(">I2xH", block, block_size).ljust(512, b"\0")
    return header + body, blocks


def hand_built():
    seeds = {}
    # Automatic key, nullable integer, varchar, date-time, currency, double, memo.
    memo, blocks = fpt(64, [b"Forl\xec citt\xe0", b"x" * 100])
    fields = [("IDCARAB", "I", 4, 0, 0x0C, 3, 1),
              ("NOME", "V", 10, 0, 0x00, 0, 0),
              ("QUANTI", "I", 4, 0, 0x02, 0, 0),
              ("QUANDO", "T", 8, 0, 0x04, 0, 0),
              ("PREZZO", "Y", 8, 4, 0x00, 0, 0),
              ("PESO", "B", 8, 2, 0x00, 0, 0),
              ("NOTE", "M", 4, 0, 0x00, 0, 0),
              ("_NullFlags", "0", 1, 0, 0x05, 0, 0)]

    def record(deleted, key, name, quanti, null_bits, note_block):
        raw = name.ljust(10, b" ")
        return (b"*" if deleted else b" ") + struct.pack("<i", key) + raw + struct.pack("<i", quanti) \
            + struct.pack("<ii", 2460000, 3723000) + struct.pack("<q", 123456) \
            + struct.pack("<d", 2.5) + struct.pack("<I", note_block) + bytes([null_bits])

    records = [record(False, 1, b"Carabus", 4, 0x00, blocks[0]),
               record(True, 2, b"Nebria\0\0\0\x06", 0, 0x03, blocks[1])]
    seeds["vfp_autoinc_nulls"] = seed(vfp_table(0x32, fields, records, table_flags=0x02), memo)

    # Memo block size 1: blocks are unaligned.
    memo, blocks = fpt(1, [b"a", b"", b"bc" * 40])
    fields = [("NOME", "C", 8, 0, 0, 0, 0), ("NOTE", "M", 4, 0, 0, 0, 0)]
    records = [b" " + b"uno     " + struct.pack("<I", b) for b in blocks]
    seeds["vfp_block1_unaligned"] = seed(vfp_table(0x30, fields, records, table_flags=0x02), memo)
    return seeds


def from_fixtures():
    seeds = {}
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["/usr/bin/python3", FIXTURES, scratch], check=True)
        for name in sorted(os.listdir(scratch)):
            base, ext = os.path.splitext(name)
            if ext != ".dbf":
                continue
            with open(os.path.join(scratch, name), "rb") as f:
                table = f.read()
            memo = b""
            for memo_ext in (".fpt", ".dbt"):
                memo_path = os.path.join(scratch, base + memo_ext)
                if os.path.exists(memo_path):
                    with open(memo_path, "rb") as f:
                        memo = f.read()
            seeds[base] = seed(table, memo)
    return seeds


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    seeds = from_fixtures()
    seeds.update(hand_built())
    for name, data in seeds.items():
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)
    print("%d seeds in %s" % (len(seeds), outdir))
    return 0


if __name__ == "__main__":
    sys.exit(main())
