#!/usr/bin/python3
"""Reads every table of a shipped Data folder with dbfread, an independent
dBase reader, and prints what the tests check as JSON on one line.
Exit status 77 when dbfread is not installed."""
import json
import os
import sys

try:
    from dbfread import DBF
except ImportError:
    print("dbfread non installato")
    sys.exit(77)


def main(data_dir):
    report = {}
    for file_name in sorted(os.listdir(data_dir)):
        if not file_name.lower().endswith(".dbf"):
            continue
        table = DBF(os.path.join(data_dir, file_name), encoding="cp1252",
                    char_decode_errors="strict", lowernames=True, load=True)
        rows = [dict(row) for row in table.records]
        report[file_name[:-4].lower()] = {
            "fields": table.field_names,
            "rows": len(rows),
            "deleted": len(table.deleted),
            # Text columns of the small tables, for checks on their values.
            "values": {name: [str(row[name]).rstrip() for row in rows] for name in table.field_names}
            if len(rows) <= 400 else {},
        }
    print(json.dumps(report, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
